// The car-template menus, driven through the TemplateMenu scene with pointer clicks as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/race/VehicleTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/menu/CarSelect.h"
#include "game/menu/ItemSelect.h"
#include "game/menu/LevelSelect.h"
#include "game/menu/MenuTools.h"
#include "game/menu/SettingsMenu.h"
#include "game/menu/Upgrade.h"
#include "support/EngineFixture.h"
#include "support/UiClick.h"
#include "support/VehicleLikeness.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Preferences;
using game::economy_helper;

// The first-run test expects this balance after an entry with empty preferences, and the editor
// test expects the V key to add the same amount again. The label checks spell it out as "10000"
// and "20000", so those strings change with it.
constexpr int kStartScore = 10000;  // the scene's first-run coins
// Price of the vehicle at index 1 in both the picker and the list. The expected labels "5000",
// "4999" and "6000" are written out by hand in the tests below and have to follow any change here.
constexpr int kVehicle1Price = 5000;

// Fixture for tests that work through the real scene: open_menu() loads it, click() and key() act
// on it, and ui(), text() and shown() read back what is on the screen. Stored state goes through
// Preferences, so a test prepares it before open_menu() and checks it after the clicks.
class TemplateMenu : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
    }

    // Enters the menu scene. With `settled` the reload of a first entry is skipped ("Loaded" 3), so the
    // objects found afterwards are the ones the player sees.
    void open_menu(bool settled = true) {
        // Has to be written before the load, since the menu reads it on entry. With 3 stored the
        // menu moves on to 7 and keeps its objects; with nothing stored it writes 3 and loads the
        // scene a second time.
        if (settled) Preferences::set_int(prefs::loaded.name, 3);
        // A failed ASSERT returns from this helper only, so the calling test still runs on to its
        // own checks.
        ASSERT_TRUE(eng->load_scene_now("TemplateMenu"));
        step(2);
    }

    // Looks the path up afresh at each call, so no pointer is carried over a scene reload.
    static GameObject* ui(const std::string& path) { return GameObject::find("Canvas/" + path); }
    // An absent object or one without a Text gives "<missing>", which makes a wrong path show up
    // as a readable mismatch instead of a null dereference.
    static std::string text(const std::string& path) {
        GameObject* g = ui(path);
        return g && g->get_component<engine::Text>() ? g->get_component<engine::Text>()->text() : "<missing>";
    }
    // Asks for the whole parent chain, so a control on a closed page counts as hidden. A path that
    // finds nothing also reads as hidden.
    static bool shown(const std::string& path) {
        GameObject* g = ui(path);
        return g && g->active_in_hierarchy();
    }

    // A press and a release on the middle of a UI object, one frame apart.
    void click(const std::string& path) {
        testsupport::click_ui(*eng, ui(path), path, [this] { step(); });
    }

    // The press and the release fall in separate frames, so the menu gets a frame with the key
    // down. The key is up again at the end, ready for the next call.
    void key(engine::Key k) {
        press(k);
        step();
        release(k);
        step();
    }

    // Main page -> map picker -> (the first map, always owned) -> vehicle picker.
    game::ItemSelect* open_vehicle_picker() {
        // Expects the main page to be open, so open_menu() comes first. The result is null if the
        // page or its ItemSelect is not there, which is why the tests that use the pointer assert
        // on it.
        click("MainMenu/play_btn");
        click("LevelPicker/select_btn");
        GameObject* page = ui("CarPicker");
        return page ? page->get_component<game::ItemSelect>() : nullptr;
    }

    // The newest entry is the last sound played. A null source or an empty list gives "", so
    // back() is only reached when there is an entry.
    static std::string last_sound(const engine::AudioSource* s) {
        return s && !s->one_shots().empty() ? s->one_shots().back().clip->name() : "";
    }
};

// ---- the picker ----

TEST_F(TemplateMenu, PickerStopsAtBothEndsAndLeavesEmptyNeighboursBlank) {
    open_menu();
    game::ItemSelect* picker = open_vehicle_picker();
    ASSERT_NE(picker, nullptr);
    engine::Animator* anim = picker->currentAnimator.get();
    ASSERT_NE(anim, nullptr);
    const int last = static_cast<int>(picker->itemIcons.size()) - 1;

    // The picker starts on vehicle 0, so this click has nowhere to go: the index stays, no
    // animation starts, and the left neighbour has neither a sprite nor any opacity.
    click("CarPicker/prev_btn");
    EXPECT_EQ(picker->current_index, 0);
    EXPECT_EQ(anim->started_count(), 0);
    EXPECT_EQ(picker->prevItemImage->sprite(), nullptr);
    EXPECT_EQ(picker->prevItemImage->color().a, 0.f);
    EXPECT_EQ(picker->nextItemImage->sprite(), picker->itemIcons[1]);

    // With 5 vehicles last is 4, so this makes 6 clicks: four move the picker from 0 to 4 and two
    // hit the end.
    for (int i = 0; i < last + 2; ++i) click("CarPicker/next_btn");
    EXPECT_EQ(picker->current_index, last);
    EXPECT_EQ(Preferences::get_int(prefs::car_id.name, -1), last);
    EXPECT_EQ(anim->started_count(), last);  // the clicks past the end moved nothing
    EXPECT_EQ(picker->currentItemImage->sprite(), picker->itemIcons[static_cast<size_t>(last)]);
    EXPECT_EQ(picker->nextItemImage->sprite(), nullptr);
    EXPECT_EQ(picker->nextItemImage->color().a, 0.f);
    EXPECT_EQ(picker->prevItemImage->sprite(), picker->itemIcons[static_cast<size_t>(last - 1)]);
    EXPECT_EQ(picker->prevItemImage->color().a, 1.f);

    // Back from the end: the next neighbour is drawn again, opaque.
    click("CarPicker/prev_btn");
    EXPECT_EQ(picker->nextItemImage->sprite(), picker->itemIcons[static_cast<size_t>(last)]);
    EXPECT_EQ(picker->nextItemImage->color().a, 1.f);
}

TEST_F(TemplateMenu, PickerMovesAlternateTheTwoAnimationsWhateverTheDirection) {
    open_menu();
    game::ItemSelect* picker = open_vehicle_picker();
    ASSERT_NE(picker, nullptr);
    engine::Animator* anim = picker->currentAnimator.get();
    // The state follows the number of moves made, not the button: four moves give Next, Prev,
    // Next, Prev while the index goes 1, 2, 1, 0. A test of one direction alone could not tell the
    // two rules apart.
    struct Move {
        const char* button;
        const char* state;
        int index;
    } moves[] = {{"CarPicker/next_btn", "Next", 1},
                 {"CarPicker/next_btn", "Prev", 2},
                 {"CarPicker/prev_btn", "Next", 1},
                 {"CarPicker/prev_btn", "Prev", 0}};
    for (const Move& m : moves) {
        click(m.button);
        EXPECT_EQ(anim->current_state(), m.state) << m.button << " to " << m.index;
        EXPECT_EQ(Preferences::get_int(prefs::car_id.name, -1), m.index);
        EXPECT_EQ(last_sound(picker->audioSource.get()), "ok");
    }
}

TEST_F(TemplateMenu, PickerRemembersItsPlaceAndClampsABadStoredOne) {
    // There are 5 vehicles, so valid places run from 0 to 4: 3 is kept without a log line, 9 comes
    // down to 4 and -2 goes up to 0.
    struct Case {
        int stored, shown;
        bool logged;
    } cases[] = {{3, 3, false}, {9, 4, true}, {-2, 0, true}};
    for (const Case& c : cases) {
        // The log is emptied for each case, so a line left by an earlier one cannot satisfy the
        // check.
        engine::Log::clear();
        Preferences::set_int(prefs::car_id.name, c.stored);
        open_menu();
        game::ItemSelect* picker = open_vehicle_picker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->current_index, c.shown) << c.stored;
        // The corrected place is written back to the preferences, unlike the home screen's map
        // carousel, which leaves a bad stored index as it was.
        EXPECT_EQ(Preferences::get_int(prefs::car_id.name, -1), c.shown);
        EXPECT_EQ(picker->currentItemImage->sprite(), picker->itemIcons[static_cast<size_t>(c.shown)]);
        EXPECT_EQ(engine::Log::contains("ItemSelect: stored CarID " + std::to_string(c.stored) +
                                        " is outside the 5 items; showing " + std::to_string(c.shown)),
                  c.logged);
    }
}

TEST_F(TemplateMenu, SelectingALockedItemIsRefusedAndAnOwnedOneLeadsOn) {
    open_menu();
    game::ItemSelect* picker = open_vehicle_picker();
    ASSERT_NE(picker, nullptr);
    // The first run gives the player vehicle 0 only, so one step to the right reaches a locked
    // one.
    click("CarPicker/next_btn");
    EXPECT_TRUE(shown("CarPicker/frame/lock"));
    click("CarPicker/select_btn");
    EXPECT_EQ(last_sound(picker->audioSource.get()), "error");
    EXPECT_TRUE(shown("CarPicker"));
    // Checks that the key is absent, not just that its value differs: a refused choice must write
    // nothing at all.
    EXPECT_FALSE(Preferences::has_key(prefs::selected_car.name));

    click("CarPicker/prev_btn");
    EXPECT_FALSE(shown("CarPicker/frame/lock"));
    click("CarPicker/select_btn");
    EXPECT_FALSE(shown("CarPicker"));
    EXPECT_TRUE(shown("UpgradeMenu"));
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 0);
}

TEST_F(TemplateMenu, PickerBuysWithEnoughCoinsOnly) {
    struct Case {
        double coins;
        bool bought;
        const char* coins_shown;
    } cases[] = {{kVehicle1Price, true, "0"}, {kVehicle1Price - 1, false, "4999"}};
    for (const Case& c : cases) {
        // Clears the purchase of the previous case together with the first-run marker, so each
        // case starts with vehicle 1 locked.
        Preferences::delete_all();
        open_menu();
        // Comes after open_menu(), because the first run writes its own 10000 coins and would
        // replace a balance set earlier.
        economy_helper::set_soft(c.coins);
        ASSERT_NE(open_vehicle_picker(), nullptr);
        click("CarPicker/next_btn");
        EXPECT_EQ(text("CarPicker/price/value"), "5000");
        click("CarPicker/buy_btn");
        // The template menus store 3 for an owned item. The 0 is the default for a key that was
        // not written.
        EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(1).name, 0), c.bought ? 3 : 0) << c.coins;
        EXPECT_EQ(shown("CarPicker/frame/lock"), !c.bought);
        EXPECT_EQ(economy_helper::get_soft(), c.bought ? 0 : c.coins);
        EXPECT_EQ(text("CarPicker/coins/value"), c.coins_shown);
    }
}

TEST_F(TemplateMenu, PickerChargesNothingForAnOwnedItemAndSeesGarageOwnershipAsLocked) {
    // Only 3 counts as owned in these menus, so the 1 stored here still shows the lock. Buying
    // then costs the full 5000 and replaces the 1 with 3.
    Preferences::set_int(prefs::car_unlocked(1).name, 1);  // owned through the garage, which writes 1
    open_menu();
    economy_helper::set_soft(kVehicle1Price);
    ASSERT_NE(open_vehicle_picker(), nullptr);
    click("CarPicker/buy_btn");  // vehicle 0, owned
    EXPECT_EQ(economy_helper::get_soft(), kVehicle1Price);

    click("CarPicker/next_btn");
    EXPECT_TRUE(shown("CarPicker/frame/lock"));
    click("CarPicker/buy_btn");
    EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(1).name, 0), 3);
    EXPECT_EQ(economy_helper::get_soft(), 0);
}

// ---- the lists ----

class TemplateMenuLists : public TemplateMenu {
protected:
    game::CarSelect* open_vehicle_list() {
        click("MainMenu/vehicles_btn");
        GameObject* page = ui("CarList");
        return page ? page->get_component<game::CarSelect>() : nullptr;
    }
    // Scrolls the row so that card k sits in the middle (the row's cards are equally spaced).
    void centre_card(int k, int cards) {
        // The position runs from 0 at the first card to 1 at the last, so card 3 of 5 lies at 3 /
        // 4 = 0.75. The division needs at least two cards.
        auto* scroll = ui("CarList/viewport")->get_component<engine::ScrollRect>();
        scroll->set_horizontal_normalized_position(static_cast<float>(k) / static_cast<float>(cards - 1));
        // Takes away any speed the row still has, so it does not slide off the card during the
        // frames that follow. Those frames let the list bring its id up to date with the new
        // middle card.
        scroll->stop_movement();
        step(2);
    }
};

TEST_F(TemplateMenuLists, TheCardInTheMiddleIsTheOneSelected) {
    Preferences::set_int(prefs::car_unlocked(2).name, 3);
    open_menu();
    game::CarSelect* cars = open_vehicle_list();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->id, 0);
    centre_card(3, 5);
    EXPECT_EQ(cars->id, 3);
    // The refusal shows only in the page staying open. The same button leads on to the upgrades
    // once the owned vehicle 2 is in the middle.
    click("CarList/select_btn");  // vehicle 3 is locked
    EXPECT_TRUE(shown("CarList"));
    centre_card(2, 5);
    EXPECT_EQ(cars->id, 2);
    EXPECT_FALSE(shown("CarList/viewport/content/item_2/icon/lock"));
    click("CarList/select_btn");
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 2);
    EXPECT_FALSE(shown("CarList"));
    EXPECT_TRUE(shown("UpgradeMenu"));
}

// Every card of the vehicle list pictures its own vehicle as the race draws it, locked or not.
TEST_F(TemplateMenuLists, EveryCardShowsItsVehicleAsTheRaceDrawsIt) {
    open_menu();
    ASSERT_NE(open_vehicle_list(), nullptr);
    const size_t vehicles = content::vehicle_table().size();
    for (size_t i = 0; i < vehicles; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        GameObject* icon = ui("CarList/viewport/content/item_" + std::to_string(i) + "/icon");
        ASSERT_NE(icon, nullptr);
        auto* img = icon->get_component<engine::Image>();
        ASSERT_TRUE(img && img->sprite());
        const testsupport::Resemblance seen = testsupport::most_like(*img->sprite());
        // Two conditions are needed: the picture must resemble its own vehicle more than the
        // others, and the likeness itself must reach 0.9, since the best of several poor matches
        // would pass the first check alone.
        EXPECT_EQ(seen.vehicle, i) << "looks more like another vehicle";
        EXPECT_GE(seen.likeness, 0.9) << "the race draws this vehicle otherwise";
    }
}

TEST_F(TemplateMenuLists, BuyingACardDecidesOnThatCardAlone) {
    // An owned card is chosen, never charged again, while a locked card is centred.
    Preferences::set_int(prefs::car_unlocked(1).name, 3);
    open_menu();
    // 15000 coins would pay for the vehicle, so an unchanged balance shows that nothing was
    // charged and not that the money was short.
    economy_helper::set_soft(kVehicle1Price * 3);
    game::CarSelect* cars = open_vehicle_list();
    ASSERT_NE(cars, nullptr);
    centre_card(2, 5);
    // Presses the button on card 1 while card 2 is in the middle, which tells apart the card whose
    // button was pressed and the card that is centred.
    click("CarList/viewport/content/item_1/buy_btn");
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 1);
    EXPECT_EQ(economy_helper::get_soft(), kVehicle1Price * 3);
    EXPECT_TRUE(shown("UpgradeMenu"));
}

TEST_F(TemplateMenuLists, BuyingALockedCardWhileAnOwnedOneIsCentredBuysItOnce) {
    open_menu();
    economy_helper::set_soft(kVehicle1Price + 1000);
    game::CarSelect* cars = open_vehicle_list();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(text("CarList/coins/value"), "6000");
    ASSERT_EQ(cars->id, 0);  // vehicle 0, owned
    click("CarList/viewport/content/item_1/buy_btn");
    EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(1).name, 0), 3);
    // The purchase only unlocks the vehicle. Choosing it takes a second press, so no selection is
    // stored yet and the list stays open.
    EXPECT_FALSE(Preferences::has_key(prefs::selected_car.name));
    EXPECT_EQ(economy_helper::get_soft(), 1000);
    EXPECT_EQ(text("CarList/coins/value"), "1000");
    EXPECT_FALSE(shown("CarList/viewport/content/item_1/icon/lock"));
    EXPECT_TRUE(shown("CarList"));

    // The second press chooses it and charges nothing.
    click("CarList/viewport/content/item_1/buy_btn");
    EXPECT_EQ(economy_helper::get_soft(), 1000);
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 1);

    // An index the list has no price or lock for does nothing.
    cars->Buy(99);
    EXPECT_EQ(economy_helper::get_soft(), 1000);
    EXPECT_FALSE(Preferences::has_key(prefs::car_unlocked(99).name));
    EXPECT_TRUE(engine::Log::contains("CarSelect: item 99 has no price or lock"));
}

TEST_F(TemplateMenuLists, LevelListOwnsTheFirstMapAndLabelsEveryPrice) {
    Preferences::set_int(prefs::level_unlocked(2).name,
                         1);  // owned by the map screen's own marker: locked here
    open_menu();
    click("MainMenu/maps_btn");
    auto* levels = ui("LevelList")->get_component<game::LevelSelect>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(Preferences::get_int(prefs::level_unlocked(0).name, 0), 3);
    for (size_t k = 0; k < levels->priceList.size(); ++k)
        EXPECT_EQ(levels->levelTexts[k]->text(), std::to_string(levels->priceList[k]));
    EXPECT_FALSE(shown("LevelList/viewport/content/item_0/icon/lock"));
    EXPECT_TRUE(shown("LevelList/viewport/content/item_2/icon/lock"));
    click("LevelList/select_btn");
    EXPECT_EQ(Preferences::get_int(prefs::selected_level.name, -1), 0);
    EXPECT_TRUE(shown("CarList"));
}

// ---- the upgrade screen ----

// An upgrade screen of its own with prices 500, 1000 and 2000 for the engine.
class UpgradeScreen : public testsupport::EngineFixture {
protected:
    // Builds the component without the menu scene, so the prices are the test's own and not those
    // of the real upgrade page. Levels are stored per vehicle; with the default argument they go
    // under upgrade_engine(2).
    game::Upgrade* make(int selected_car = 2) {
        Preferences::set_int(prefs::selected_car.name, selected_car);
        GameObject* g = GameObject::create("UpgradeMenu");
        auto* up = g->add_component<game::Upgrade>();
        up->enginePrice = {500, 1000, 2000};
        auto label = [g](const std::string& name) {
            return GameObject::create(name, g->transform())->add_component<engine::Text>();
        };
        up->TorqueTXT = label("level");
        up->priceTorqueTXT = label("price");
        up->CoinsTXT = label("coins");
        up->audioSource = g->add_component<engine::AudioSource>();
        // A tenth of a second of sound at a constant level: 4410 samples at 44100 a second. The
        // clip's name is what matters, because sound() returns it to tell a purchase from a
        // refusal.
        up->Buy = engine::AudioClip::from_samples("buy", std::vector<float>(4410, 0.1f), 44100);
        up->Caution = engine::AudioClip::from_samples("caution", std::vector<float>(4410, 0.1f), 44100);
        // The labels get their first text from the stored level and the price list by the end of
        // this frame, so every reference and price has to be set before it.
        step();
        return up;
    }
    static std::string sound(const game::Upgrade* up) {
        const auto& shots = up->audioSource->one_shots();
        return shots.empty() ? "" : shots.back().clip->name();
    }
};

TEST_F(UpgradeScreen, LevelsClimbToTheEndOfThePriceList) {
    economy_helper::set_soft(3600);
    game::Upgrade* up = make();
    // A level read from storage appears as "Level: 0 / 3", while one just bought appears as "Level
    // : 1 / 3" with a space before the colon. The tests compare the exact text, so the two forms
    // must be kept apart.
    EXPECT_EQ(up->TorqueTXT->text(), "Level: 0 / 3");
    EXPECT_EQ(up->priceTorqueTXT->text(), "500 $");
    EXPECT_EQ(up->CoinsTXT->text(), "3600");

    struct Step {
        const char* level;
        const char* price;
        // Balance after each purchase: 3600 - 500 = 3100, then 3100 - 1000 = 2100, then 2100 -
        // 2000 = 100. The price label already names the next level's cost, or "Completed" once the
        // list of three is used up.
        double coins;
    } steps[] = {{"Level : 1 / 3", "1000 $", 3100},
                 {"Level : 2 / 3", "2000 $", 2100},
                 {"Level : 3 / 3", "Completed", 100}};
    for (const Step& s : steps) {
        up->EngineUpgrade();
        EXPECT_EQ(up->TorqueTXT->text(), s.level);
        EXPECT_EQ(up->priceTorqueTXT->text(), s.price);
        EXPECT_EQ(economy_helper::get_soft(), s.coins);
        EXPECT_EQ(sound(up), "buy");
    }
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(2).name, -1), 3);
    // At the top nothing is charged or played.
    const int shots = up->audioSource->one_shot_count();
    up->EngineUpgrade();
    EXPECT_EQ(economy_helper::get_soft(), 100);
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(2).name, -1), 3);
    // Compares the count of sounds, since the name of the last one would still be "buy" whether or
    // not another had been played. The caution stays silent too, although only 100 coins are left.
    EXPECT_EQ(up->audioSource->one_shot_count(), shots);
}

TEST_F(UpgradeScreen, TooFewCoinsSoundTheCaution) {
    // One coin less than the first price of 500.
    economy_helper::set_soft(499);
    game::Upgrade* up = make();
    up->EngineUpgrade();
    EXPECT_EQ(sound(up), "caution");
    EXPECT_EQ(economy_helper::get_soft(), 499);
    EXPECT_FALSE(Preferences::has_key(prefs::upgrade_engine(2).name));
    EXPECT_EQ(up->TorqueTXT->text(), "Level: 0 / 3");
}

TEST_F(UpgradeScreen, BadStoredLevelsReadSafely) {
    struct Case {
        int stored;
        const char* level;
        const char* price;
    } cases[] = {
        {3, "Level: 3 / 3", "Completed"}, {12, "Level: 12 / 3", "Completed"}, {-4, "Level: 0 / 3", "500 $"}};
    for (const Case& c : cases) {
        Preferences::set_int(prefs::upgrade_engine(2).name, c.stored);
        game::Upgrade* up = make();
        EXPECT_EQ(up->TorqueTXT->text(), c.level) << c.stored;
        EXPECT_EQ(up->priceTorqueTXT->text(), c.price) << c.stored;
        // Each case builds its own screen, because the stored level is read when the screen
        // starts. The old one is destroyed and given a frame to go before the next is made.
        engine::destroy(up->game_object());
        step();
    }
}

TEST_F(TemplateMenu, StartLoadsTheRaceOfTheChosenMapBehindTheLoadingScreen) {
    open_menu();
    ASSERT_NE(open_vehicle_picker(), nullptr);
    click("CarPicker/select_btn");
    // Paid from the 10000 coins of the first run. The page in the scene has six engine prices,
    // hence "/ 6" where the hand-built screen above has "/ 3".
    click("UpgradeMenu/engine_row/buy_btn");
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(0).name, 0), 1);
    EXPECT_EQ(text("UpgradeMenu/engine_row/level"), "Level : 1 / 6");
    click("UpgradeMenu/start_btn");
    // Accepts either state, as the race may already have replaced the menu by the time the click
    // returns.
    EXPECT_TRUE(shown("Loading") || eng->active_scene_name() != "TemplateMenu");
    EXPECT_FALSE(shown("UpgradeMenu"));
    // Waits ten frames at most, so a load that does not happen ends in a failed check below and
    // not in an endless loop.
    for (int i = 0; i < 10 && eng->active_scene_name() == "TemplateMenu"; ++i) step();
    EXPECT_EQ(eng->active_scene_name(), "Level0-1");
}

TEST_F(TemplateMenu, LeavingTheUpgradesReopensThemForTheVehicleChosenNext) {
    Preferences::set_int(prefs::car_unlocked(1).name, 3);
    // Vehicle 1 gets a level different from vehicle 0's, so the label shows whose upgrades the
    // page has read.
    Preferences::set_int(prefs::upgrade_engine(1).name, 2);
    open_menu();
    ASSERT_NE(open_vehicle_picker(), nullptr);
    click("CarPicker/select_btn");
    EXPECT_EQ(text("UpgradeMenu/engine_row/level"), "Level: 0 / 6");
    click("UpgradeMenu/back_btn");
    step(2);
    EXPECT_EQ(eng->active_scene_name(), "TemplateMenu");
    EXPECT_TRUE(shown("MainMenu"));

    click("MainMenu/vehicles_btn");
    click("CarList/viewport/content/item_1/buy_btn");  // owned: chosen
    EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 1);
    EXPECT_EQ(text("UpgradeMenu/engine_row/level"), "Level: 2 / 6");
    click("UpgradeMenu/engine_row/buy_btn");
    // The purchase raises vehicle 1 from 2 to 3. Vehicle 0 having no stored level shows that the
    // page did not go on writing for the vehicle it was first opened with.
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(1).name, 0), 3);
    EXPECT_FALSE(Preferences::has_key(prefs::upgrade_engine(0).name));
}

// ---- the settings screen ----

TEST_F(TemplateMenu, SettingsShowTheStoredChoices) {
    // Quality has labels only for 0, 3 and 5, and resolution only for 0, 1 and 2. Any other stored
    // number, such as the 7 and the 2 tried here, leaves the label empty on opening.
    struct Case {
        const char* key;
        int value;
        const char* label_path;
        const char* label;
    } cases[] = {
        {prefs::resolution.name, 0, "SettingsMenu/resolution_value", "500"},
        {prefs::resolution.name, 1, "SettingsMenu/resolution_value", "720P"},
        {prefs::resolution.name, 2, "SettingsMenu/resolution_value", "1080P"},
        {prefs::resolution.name, 7, "SettingsMenu/resolution_value", ""},
        {prefs::quality.name, 0, "SettingsMenu/quality_value", "Low"},
        {prefs::quality.name, 3, "SettingsMenu/quality_value", "Medium"},
        {prefs::quality.name, 5, "SettingsMenu/quality_value", "High"},
        {prefs::quality.name, 2, "SettingsMenu/quality_value", ""},
    };
    Preferences::set_string(prefs::first_run.name, "True");  // no first-run defaults over the stored values
    for (const Case& c : cases) {
        Preferences::set_int(c.key, c.value);
        open_menu();
        click("MainMenu/settings_btn");
        EXPECT_EQ(text(c.label_path), c.label) << c.key << " " << c.value;
    }
}

TEST_F(TemplateMenu, SettingsChoicesAreStoredAndShown) {
    open_menu();
    click("MainMenu/settings_btn");
    click("SettingsMenu/res_720");
    EXPECT_EQ(text("SettingsMenu/resolution_value"), "720P");
    EXPECT_EQ(Preferences::get_int(prefs::resolution.name, -1), 1);
    EXPECT_EQ(engine::Screen::width(), 1280);  // the choice is only remembered

    click("SettingsMenu/quality_medium");
    EXPECT_EQ(text("SettingsMenu/quality_value"), "Medium");
    EXPECT_EQ(Preferences::get_int(prefs::quality.name, -1), 3);
    // Quality takes effect in the engine at once, whereas the resolution above is only stored.
    EXPECT_EQ(engine::QualitySettings::get_quality_level(), 3);

    // A value without a label is stored but leaves the label as it was.
    auto* settings = ui("SettingsMenu")->get_component<game::SettingsMenu>();
    // Called directly, since the value stands for none of the labelled choices. The label keeps
    // "720P" from the click before, while the preference moves on to 7.
    settings->SetResolution(7);
    EXPECT_EQ(Preferences::get_int(prefs::resolution.name, -1), 7);
    EXPECT_EQ(text("SettingsMenu/resolution_value"), "720P");
}

TEST_F(TemplateMenu, SwitchesStoreThreeOrZeroAndSlidersTheirValue) {
    open_menu();  // the first run switched both on
    click("MainMenu/settings_btn");
    struct Case {
        const char* toggle;
        const char* key;
    } cases[] = {{"SettingsMenu/distance_toggle", prefs::show_distance.name},
                 {"SettingsMenu/coin_toggle", prefs::coin_audio.name}};
    for (const Case& c : cases) {
        EXPECT_EQ(Preferences::get_int(c.key, -1), 3);
        // Two clicks take the switch from 3 to 0 and back to 3, so both directions are covered and
        // the 1 of an ordinary flag would be noticed.
        click(c.toggle);
        EXPECT_EQ(Preferences::get_int(c.key, -1), 0) << c.key;
        click(c.toggle);
        EXPECT_EQ(Preferences::get_int(c.key, -1), 3) << c.key;
    }

    // A press a quarter of the way along the sound slider.
    engine::EventSystem::layout_all();
    const engine::Rect r =
        ui("SettingsMenu/sound_slider")->get_component<engine::RectTransform>()->screen_rect();
    // The press lands at the left edge plus a quarter of the width, at mid height, without any
    // drag. The tolerance of 0.01 leaves room for rounding in the layout.
    const engine::Vec2 at{r.x + r.w * 0.25f, r.y + r.h / 2};
    eng->input().pointer_event(4, at, engine::PointerPhase::Down);
    step();
    eng->input().pointer_event(4, at, engine::PointerPhase::Up);
    step();
    EXPECT_NEAR(Preferences::get_float(prefs::engine_volume.name, -1), 0.25f, 0.01f);
    // The other slider still has its first-run value, so the press changed the sound volume alone.
    EXPECT_FLOAT_EQ(Preferences::get_float(prefs::music_volume.name, -1), 1.f);
}

// ---- the menu tools ----

TEST_F(TemplateMenu, FirstRunWritesTheDefaultsOnce) {
    open_menu(false);
    EXPECT_EQ(Preferences::get_string(prefs::first_run.name), "True");
    EXPECT_EQ(economy_helper::get_soft(), kStartScore);
    EXPECT_EQ(text("MainMenu/coins/value"), "10000");
    struct Int {
        // Holds its own copy of the key, because car_unlocked(0) and level_unlocked(0) return
        // values that are gone once the list has been built.
        std::string key;
        int value;
    } ints[] = {{prefs::resolution.name, 2},
                {prefs::show_distance.name, 3},
                {prefs::coin_audio.name, 3},
                {prefs::car_unlocked(0).name, 3},
                {prefs::level_unlocked(0).name, 3}};
    for (const Int& i : ints) EXPECT_EQ(Preferences::get_int(i.key, -1), i.value) << i.key;
    EXPECT_FLOAT_EQ(Preferences::get_float(prefs::engine_volume.name, -1), 0.74f);
    EXPECT_FLOAT_EQ(Preferences::get_float(prefs::music_volume.name, -1), 1.f);
    // The menu asks for its screen mode and a 16:9 camera.
    EXPECT_TRUE(engine::Screen::full_screen());
    EXPECT_EQ(engine::RenderSystem::instance()->requested_resolution(), (engine::Vec2{1280, 720}));
    EXPECT_FLOAT_EQ(engine::Camera::main()->aspect(), 1.7777778f);

    // A balance other than the starting one tells a second run of the defaults apart from none: if
    // they were written again, 250 would become 10000.
    economy_helper::set_soft(250);
    open_menu(false);
    EXPECT_EQ(economy_helper::get_soft(), 250);
}

TEST_F(TemplateMenu, EveryOtherEntryReloadsTheMenu) {
    // Loads the scene directly, not through open_menu(), because the reload has to be followed one
    // frame at a time.
    ASSERT_TRUE(eng->load_scene_now("TemplateMenu"));
    // An engine::Ref turns false once its object is destroyed, so it shows whether the menu was
    // replaced without touching a dead pointer.
    engine::Ref<game::MenuTools> first(engine::find_object_of_type<game::MenuTools>());
    step();
    EXPECT_EQ(Preferences::get_int(prefs::loaded.name, 0), 3);
    EXPECT_FALSE(first);  // the scene was loaded again at the end of that frame
    step();
    EXPECT_EQ(Preferences::get_int(prefs::loaded.name, 0), 7);
    engine::Ref<game::MenuTools> second(engine::find_object_of_type<game::MenuTools>());
    step(3);
    // The second menu lives through three more frames, so the reload does not repeat itself.
    EXPECT_TRUE(second);

    // With 7 stored, a new entry begins the pair again: 3 after the first frame and 7 after the
    // reload.
    ASSERT_TRUE(eng->load_scene_now("TemplateMenu"));
    step();
    EXPECT_EQ(Preferences::get_int(prefs::loaded.name, 0), 3);
    step();
    EXPECT_EQ(Preferences::get_int(prefs::loaded.name, 0), 7);
}

TEST_F(TemplateMenu, MenuMusicReplacesTheRaceMusicAndIsNeverDoubled) {
    GameObject* race_music = GameObject::create("LevelMusic(Clone)");
    // Keeps the race music alive through scene loads, so it can only disappear because the menu
    // removes it.
    engine::dont_destroy_on_load(race_music);
    engine::Ref<GameObject> race(race_music);
    // The entry with its reload is used on purpose, as the menu then starts twice and a second
    // copy of its music could appear.
    open_menu(false);
    EXPECT_FALSE(race);
    int copies = 0;
    for (GameObject* g : eng->all_objects())
        if (g->name() == "MenuMusic(Clone)" && !g->is_destroy_pending()) ++copies;
    // Objects waiting to be destroyed are left out of the count, since they can still be listed
    // until they are removed.
    EXPECT_EQ(copies, 1);
    auto* music = GameObject::find("MenuMusic(Clone)")->get_component<engine::AudioSource>();
    EXPECT_TRUE(music->is_playing());
}

TEST_F(TemplateMenu, DeveloperKeysDoNothingForAPlayer) {
    open_menu();
    // In editor mode V adds coins and H empties the preferences, so the balance and the first-run
    // marker are the two values that would give either key away.
    const double coins = economy_helper::get_soft();
    key(engine::Key::V);
    key(engine::Key::H);
    EXPECT_EQ(economy_helper::get_soft(), coins);
    EXPECT_EQ(Preferences::get_string(prefs::first_run.name), "True");
}

TEST_F(TemplateMenu, DeveloperKeysInEditorMode) {
    // The old engine is destroyed before the new one is built. Assigning the new one straight away
    // would construct it while the old one still existed, and code here reaches the engine through
    // a single global instance.
    eng.reset();
    engine::EngineOptions o;
    o.headless = true;
    o.editor = true;
    eng = std::make_unique<engine::Engine>(o);
    // The new engine starts without the subsystems the fixture gave the first one, so they are
    // installed again before the scene is loaded.
    install_subsystems(*eng);
    open_menu();
    EXPECT_EQ(economy_helper::get_soft(), kStartScore);
    key(engine::Key::V);
    EXPECT_EQ(economy_helper::get_soft(), 2 * kStartScore);
    EXPECT_EQ(text("MainMenu/coins/value"), "20000");
    key(engine::Key::H);
    // H removes every stored value, the coins and the first-run marker included, and the coin
    // label follows at once to "0".
    EXPECT_TRUE(eng->preferences().values().empty());
    EXPECT_EQ(text("MainMenu/coins/value"), "0");
}

}  // namespace
