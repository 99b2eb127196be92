/*
 * Plays the start-up, home, garage and shop screens in a test engine with fake ads and analytics,
 * then checks the showing panels, the stored preferences and the reported messages. The fixture
 * loads a scene, clicks objects by their path and lets frames pass, and its small readers turn the
 * screen into names and strings that a table row can be compared with. Preferences, the singleton
 * screens and the list of reported messages outlive a single table row, so a loop either rebuilds
 * the fixture, clears what it reads or relies on the state the previous row left. What a visit
 * decides at its start must be stored before the home scene is loaded, and what the visit itself
 * would change must be set after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "content/ui/PopupContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/image_helper.h"
#include "game/core/pref_keys.h"
#include "game/core/text_helper.h"
#include "game/flow/GUI_manager.h"
#include "game/flow/HomeManager.h"
#include "game/flow/first_bonus_GUI.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_GUI.h"
#include "game/flow/level_GUI.h"
#include "game/flow/tab_manager.h"
#include "game/flow/tutorial_GUI.h"
#include "game/flow/ui_helper.h"
#include "game/garage/UpgradeCar.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/services/AdsHandler.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/shop_GUI.h"
#include "support/EngineFixture.h"
#include "support/UiClick.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::back_target;
using game::HomeManager;

constexpr const char* kHome = "Canvas/Home";

// The game's own scenes, driven by pointer clicks as a player would.
class HomeScreenTest : public testsupport::ServicesFixture {
protected:
    // The content is registered after the base set-up and the first-visit state is dealt with
    // last, so a test that wants a first visit has to write or delete its preferences after this
    // has run.
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        past_first_visits();
    }

    // A failed ASSERT in here returns from this helper alone, and the calling test carries on, so
    // later failures in a test may only follow from the scene not having loaded.
    void open_home() {
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
        ASSERT_NE(game::home_GUI::Instance.get(), nullptr);
    }

    static GameObject* at(const std::string& path) { return GameObject::find(path); }
    static GameObject* home_child(const std::string& path) { return at(std::string(kHome) + "/" + path); }

    // A press and a release on the middle of the active object at `path`, one frame apart.
    void click(const std::string& path) {
        // The frame callback lets the click helper run a frame between press and release, so the
        // event system sees them as two separate events.
        testsupport::click_ui(*eng, at(path), path, [this] { step(); });
    }
    void click_tab(const std::string& name) { click("Canvas/Home/TabBar/" + name); }

    // Dereferences the instance without a check, so call it only while the home screen is open.
    static HomeManager& manager() { return *HomeManager::Instance(); }

    // The names of the home panels that are showing.
    static std::vector<std::string> shown_panels() {
        // The result follows the order of the list below, not the order of opening, and holds
        // object names rather than field names. Expected lists must be written the same way: the
        // garage is {"VehicleSelector", "UpgradeCar"}, and the reverse would fail.
        std::vector<std::string> out;
        HomeManager& hm = manager();
        for (GameObject* p : {hm.mapPanel.get(), hm.vehiclePanel.get(), hm.upgradeCarPanel.get(),
                              hm.rank_panel.get(), hm.shopPanel.get()})
            if (p && p->active_self()) out.push_back(p->name());
        return out;
    }
    // The tab drawn highlighted, or "" for none.
    static std::string highlighted_tab() {
        // Names are appended rather than the first one returned, so two highlighted tabs would
        // give a joined string such as "item_mapitem_shop" and fail against any single tab name.
        std::string out;
        for (engine::Transform* t : at("Canvas/Home/TabBar")->transform()->children())
            if (engine::Transform* on = t->find("bg_active"); on && on->game_object()->active_self())
                out += t->game_object()->name();
        return out;
    }
    static bool garage_background() {
        game::ui_helper* ui = game::ui_helper::Instance();
        return ui->background->sprite() == ui->bg_garage;
    }
    // A popup of this kind is showing.
    template <class Popup>
    static bool showing() {
        return engine::find_object_of_type<Popup>() != nullptr;
    }
    // Relies on the path lookup finding active objects only: a hidden button reads as null here.
    static bool back_shown() { return home_child("TopBar/back_btn") != nullptr; }
    // A path that finds nothing gives the marker "<hidden>", so a comparison fails with a readable
    // value instead of a null access. An object that is found must carry a Text.
    static std::string text_of(const std::string& path) {
        GameObject* g = home_child(path);
        return g ? g->get_component<engine::Text>()->text() : "<hidden>";
    }
};

// ---- start-up chain ----

TEST_F(HomeScreenTest, BootGoesToConsentUntilItWasAnsweredThenToTheMainScene) {
    // A missing answer and a stored 0 both lead to the consent scene, while the non-zero values 1,
    // 7 and -1 all count as answered.
    struct Case {
        bool stored;
        int value;
        const char* next;
    } cases[] = {
        {false, 0, "GDPR"}, {true, 0, "GDPR"}, {true, 1, "Main"}, {true, 7, "Main"}, {true, -1, "Main"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(c.value) : "missing");
        // Wiping everything first makes the "missing" row truly missing and keeps one row's answer
        // from reaching the next.
        Preferences::delete_all();
        if (c.stored) Preferences::set_int(prefs::result_gdpr.name, c.value);
        ASSERT_TRUE(eng->load_scene_now("Boot"));
        step();
        EXPECT_EQ(engine::SceneManager::active_scene_name(), c.next);
    }
}

TEST_F(HomeScreenTest, ConsentStoresTheAnswerStartsNoServiceAndContinuesOnlyOnceAnswered) {
    struct Case {
        const char* answer;
        int personalised;
    } cases[] = {{"yes_btn", 1}, {"no_btn", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A first run each time: no kept service from an earlier visit.
        TearDown();
        // GoogleTest runs SetUp and TearDown once around the whole body, so a row that needs a new
        // game calls them by hand. The order is TearDown, then SetUp, which leaves one live set-up
        // for the framework's own final TearDown.
        SetUp();
        ASSERT_TRUE(eng->load_scene_now("GDPR"));
        step(2);
        // Pressing continue before answering must change nothing; without this step, a button that
        // ignores the answer would pass.
        click("Canvas/GDPR/notice/continue_btn");
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "GDPR") << "no answer yet";

        click(std::string("Canvas/GDPR/notice/") + c.answer);
        // Both answers store 1 here, meaning that the question was answered. The choice itself
        // goes to result_gdpr_sdk, 1 for yes and 0 for no, and the default of -1 tells a stored 0
        // from a missing key.
        EXPECT_EQ(Preferences::get_int(prefs::result_gdpr.name, 0), 1);
        EXPECT_EQ(Preferences::get_int(prefs::result_gdpr_sdk.name, -1), c.personalised);
        EXPECT_NE(at(std::string("Canvas/GDPR/notice/") + c.answer + "_chosen"), nullptr);
        // Checked between the answer and the continue press, because the home visit that follows
        // is where the game's controllers come to life.
        EXPECT_TRUE(fakes.ads->initialized_with.empty());
        EXPECT_TRUE(fakes.analytics->events.empty());
        EXPECT_EQ(game::game_controller::instance(), nullptr);

        click("Canvas/GDPR/notice/continue_btn");
        step(2);
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "Home");
    }
}

TEST_F(HomeScreenTest, TheFirstGuiHolderStaysAndALaterOneRemovesItsObject) {
    GameObject* first = GameObject::create("GUI_manager");
    first->add_component<game::GUI_manager>();
    GameObject::create("GUI_manager (2)")->add_component<game::GUI_manager>();
    // The check waits one frame, by which time the later holder has removed its whole object and
    // not just its component.
    step();
    EXPECT_EQ(game::GUI_manager::Instance.get(), first->get_component<game::GUI_manager>());
    EXPECT_EQ(at("GUI_manager (2)"), nullptr);
}

// ---- home visit ----

TEST_F(HomeScreenTest, FreshVisitUnlocksTheFirstMapAndCarTopsUpNitroAndKeepsStoredSwitches) {
    // Undoes the first-visit preferences written by the set-up, so the visit meets missing keys
    // throughout, apart from the volume stored next.
    Preferences::delete_all();
    Preferences::set_float(prefs::engine_volume.name, 0.f);  // the player turned effects off earlier
    open_home();
    EXPECT_EQ(Preferences::get_int(prefs::level_unlocked(0).name, 0), 1);
    EXPECT_EQ(Preferences::get_int(prefs::car_unlocked(0).name, 0), 1);
    EXPECT_EQ(game::game_controller::NO2_amount(), 5) << "from the default 3";
    EXPECT_EQ(text_of("TopBar/level/level_txt"), "LEVEL 0");
    // A stored 0 must survive although it looks like an unset value, while the missing music
    // volume is filled in with 1. The default of -1 shows a missing key as different from both.
    EXPECT_EQ(Preferences::get_float(prefs::engine_volume.name, -1), 0.f);
    EXPECT_EQ(Preferences::get_float(prefs::music_volume.name, -1), 1.f);
    EXPECT_EQ(shown_panels(), std::vector<std::string>{"MAP"});
    EXPECT_TRUE(showing<game::tutorial_GUI>());
}

TEST_F(HomeScreenTest, TutorialComesFirstThenTheWelcomeGiftThenNeither) {
    // Only the value 1 means done, for either key. With the tutorial at 0 or 2 the tutorial opens
    // whatever the gift says; with the tutorial at 1, a gift value of 0 or 7 opens the gift, and
    // 1/1 opens nothing.
    struct Case {
        int tutorial, gift;
        bool opens_tutorial, opens_gift;
    } cases[] = {{0, 0, true, false}, {0, 1, true, false}, {2, 1, true, false},
                 {1, 0, false, true}, {1, 7, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tutorial) + "/" + std::to_string(c.gift));
        // A new game each time: the popup root keeps what an earlier visit opened.
        TearDown();
        SetUp();
        // Both keys are written after the set-up, which would otherwise overwrite them, and before
        // the visit, which reads them as it starts.
        Preferences::set_int(prefs::tutorial_show.name, c.tutorial);
        Preferences::set_int(prefs::is_first_bonus.name, c.gift);
        open_home();
        EXPECT_EQ(showing<game::tutorial_GUI>(), c.opens_tutorial);
        EXPECT_EQ(showing<game::first_bonus_GUI>(), c.opens_gift);
    }
}

TEST_F(HomeScreenTest, EachPanelOpensAloneWithItsBackgroundTabAndBackButton) {
    open_home();
    // The rows run in one visit, each starting from the screen the previous one left. An empty
    // panel list marks a row that opens a popup, and an empty tab name means that no tab is
    // highlighted.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> panels;
        bool garage;
        const char* tab;
        bool back;
    } cases[] = {
        {"garage tab",
         [&] { click_tab("item_garage"); },
         {"VehicleSelector", "UpgradeCar"},
         true,
         "item_garage",
         true},
        {"map tab", [&] { click_tab("item_map"); }, {"MAP"}, false, "item_map", false},
        {"shop tab", [&] { click_tab("item_shop"); }, {"ShopPanel"}, false, "item_shop", true},
        {"rank", [&] { manager().OpenRank_panel(); }, {"Rank"}, false, "item_rank", true},
        {"level tab", [&] { click_tab("item_level"); }, {}, false, "item_level", true},
        {"gift", [&] { click("Canvas/Home/TopBar/gift_btn"); }, {}, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(shown_panels(), c.panels);
        EXPECT_EQ(garage_background(), c.garage);
        EXPECT_EQ(highlighted_tab(), c.tab);
        EXPECT_EQ(back_shown(), c.back);
        // The level and gift popups come over the screen; the back key dismisses them.
        const bool popup = c.panels.empty();
        // Among the popup rows, the level row has a tab name and the gift row has "", so the first
        // character picks the instance. The cast gives both branches the common base type that the
        // conditional needs.
        game::popup_core* shown =
            popup ? (c.tab[0] ? static_cast<game::popup_core*>(game::level_GUI::Instance.get())
                              : game::daily_reward_v2::Instance.get())
                  : nullptr;
        if (popup) {
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->game_object()->active_self());
            press(engine::Key::Escape);
            step();
            release(engine::Key::Escape);
            // Lets the dismissed popup finish closing, so that it is not in the way of the next
            // row's click.
            step(30);
        }
    }
    // The upgrade panel alone leaves the rest as it was.
    manager().OpenUpgradeVehiclePanel();
    // Dismissing the gift brought the map panel back, so this also shows that the call hides the
    // map and does not open the vehicle selector with it.
    EXPECT_EQ(shown_panels(), std::vector<std::string>{"UpgradeCar"});
    // The whole list is compared, which proves that across all the rows the shop was reported
    // once, with "tab" as its source, and the gift once, with an empty text.
    EXPECT_EQ(messages("shop"), std::vector<std::string>{"tab"});
    EXPECT_EQ(messages("gift"), std::vector<std::string>{""});
}

// The level popup and the daily gift stand in for a panel. Closing one, by its X or by the back key, shows
// the map panel with its tab highlighted, so the LEVEL tab opens the popup again; a tab pressed over the
// popup keeps its own panel.
TEST_F(HomeScreenTest, ClosingTheLevelPopupOrTheGiftShowsTheMapPanelWithItsTab) {
    open_home();
    // No frame runs after the release; the caller's own steps let the game see it.
    auto escape = [&] {
        press(engine::Key::Escape);
        step();
        release(engine::Key::Escape);
    };
    // The X of the popup that is showing.
    auto level_x = [] {
        // Looked up when called, not when the table is built, because the popup has to be open by
        // then.
        return game::level_GUI::Instance->transform()->find("panel/close_btn")->game_object();
    };
    auto gift_x = [] {
        return game::daily_reward_v2::Instance->transform()->find("panel/close_btn")->game_object();
    };
    struct Case {
        const char* name;
        const char* open;                // what opens the popup
        std::function<GameObject*()> x;  // its X, or empty for the back key
    } cases[] = {
        {"level, X", "Canvas/Home/TabBar/item_level", level_x},
        {"level, back key", "Canvas/Home/TabBar/item_level", {}},
        {"gift, X", "Canvas/Home/TopBar/gift_btn", gift_x},
        {"gift, back key", "Canvas/Home/TopBar/gift_btn", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.open);
        step(30);  // the pop-in ends
        // Confirms that the map panel was hidden by the popup; otherwise finding it afterwards
        // would prove nothing about closing.
        ASSERT_TRUE(shown_panels().empty());
        if (c.x)
            testsupport::click_ui(*eng, c.x(), "close_btn", [this] { step(); });
        else
            escape();
        step(3);
        EXPECT_EQ(shown_panels(), std::vector<std::string>{"MAP"});
        EXPECT_EQ(highlighted_tab(), "item_map");
    }
    click_tab("item_level");
    ASSERT_NE(game::level_GUI::Instance.get(), nullptr);
    EXPECT_TRUE(game::level_GUI::Instance->game_object()->active_self()) << "LEVEL opens the popup again";
    click_tab("item_garage");
    // The loop above waits the same three frames for a closed popup to bring up the map, so a
    // garage still showing after them proves that the popup did not replace it.
    step(3);
    EXPECT_EQ(shown_panels(), (std::vector<std::string>{"VehicleSelector", "UpgradeCar"}));
    EXPECT_EQ(highlighted_tab(), "item_garage");
}

TEST_F(HomeScreenTest, BackButtonGoesWhereItWasLastSetAndReportsTheTarget) {
    open_home();
    // DAILY_GIFT leads to the map panel like MAP does, but is reported under its own name, so
    // panel and report are checked separately.
    struct Case {
        back_target target;
        std::vector<std::string> panels;
        const char* reported;
    } cases[] = {
        {back_target::GARAGE, {"VehicleSelector", "UpgradeCar"}, "GARAGE"},
        {back_target::RANK, {"Rank"}, "RANK"},
        {back_target::SHOP, {"ShopPanel"}, "SHOP"},
        {back_target::MAP, {"MAP"}, "MAP"},
        {back_target::DAILY_GIFT, {"MAP"}, "DAILY_GIFT"},
    };
    game::ui_helper* ui = game::ui_helper::Instance();
    engine::Button* back = ui->back_btn->get_component<engine::Button>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        // Starting from the rank panel makes the other targets cause a visible change. In the RANK
        // row the panels stay the same, and there the reported name carries the proof.
        manager().OpenRank_panel();
        ui->show_back_btn(back_target::NONE);
        EXPECT_FALSE(back_shown());
        ui->show_back_btn(c.target);
        // Setting a target must replace the earlier listener. If listeners piled up, one click in
        // the last row would run the targets of all the rows before it too.
        EXPECT_EQ(back->on_click().listener_count(), 1);
        click("Canvas/Home/TopBar/back_btn");
        EXPECT_EQ(shown_panels(), c.panels);
        EXPECT_EQ(messages("back").back(), c.reported);
    }
    // The shop opened by the back button leads back to the maps.
    manager().OpenShop("tab", back_target::MAP, false);
    click("Canvas/Home/TopBar/back_btn");
    EXPECT_EQ(shown_panels(), std::vector<std::string>{"MAP"});
}

TEST_F(HomeScreenTest, AMissingTemplateIsLoggedAndTheVisitGoesOnToTheRace) {
    for (const char* path : {"vesk/prefab/video_btn_sign", "vesk/prefab/popup/loading_GUI"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        // Replaces the template with one that builds nothing. It has to come after the set-up,
        // whose content registration would put the real one back.
        engine::Resources::register_template(path, [] { return static_cast<GameObject*>(nullptr); });
        open_home();
        click_tab("item_garage");
        click("Canvas/Home/Panel/UpgradeCar/slots/play_btn");
        step(3);
        // Put the real templates back before anything can fail.
        content::register_flow_templates();
        content::register_popup_templates();
        EXPECT_TRUE(Log::contains(std::string("resources_controller_v1: no template at ") + path));
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level0-1");
    }
}

// ---- nitro ----

// The row is drawn by the refill as the screen starts, before the garage is ever opened.
TEST_F(HomeScreenTest, TheVisitDrawsTheNitroRowOfTheToppedUpStock) {
    // The refill raises the stock to 5 and is not an addition: 1 becomes 5 and 8 stays 8. Both are
    // above the first level's cap of 2, so the price reads "MAX" in both rows.
    struct Case {
        int stored;
        const char* shown;
    } cases[] = {{1, "x5"}, {8, "x8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the visit, since the refill takes place as the screen starts.
        game::game_controller::set_NO2_amount(c.stored);
        open_home();
        const game::home_GUI& home = *game::home_GUI::Instance;
        EXPECT_EQ(home.NO2_amount_txt->text(), c.shown);
        EXPECT_EQ(home.NO2_price_txt->text(), "MAX");
    }
}

TEST_F(HomeScreenTest, NitroPurchaseAtTheFirstLevel) {
    // At the first level the cap is 2 and one unit costs 10000 coins, drawn as "10.0K". From 1
    // unit and 10000 coins the player ends with 2 units and 0 coins; with 9999 coins nothing is
    // bought and the shop opens instead.
    struct Case {
        const char* name;
        int stock;
        double coins;
        const char* price_before;
        int stock_after;
        double coins_after;
        const char* price_after;
        std::vector<std::string> panels_after;
        std::vector<std::string> garage_reports;
    } cases[] = {
        {"at the cap", 2, 50000, "MAX", 2, 50000, "MAX", {"VehicleSelector", "UpgradeCar"}, {"buy_NO2_MAX"}},
        {"exactly enough", 1, 10000, "10.0K", 2, 0, "MAX", {"VehicleSelector", "UpgradeCar"}, {"buy_NO2"}},
        {"one coin short", 1, 9999, "10.0K", 1, 9999, "10.0K", {"ShopPanel"}, {"buy_NO2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop keeps one fixture, so earlier messages are dropped here; the garage and shop
        // lists below are compared whole.
        fakes.analytics->events.clear();
        game::economy_helper::set_soft(c.coins);
        open_home();
        game::shop_GUI* shop = game::shop_GUI::Instance.get();
        // Set after the visit has started, because its refill would raise 1 or 2 to 5, and before
        // the garage opens, so that the row is drawn with this stock.
        game::game_controller::set_NO2_amount(c.stock);
        click_tab("item_garage");
        const std::string row = "Panel/VehicleSelector/NO2_container/";
        EXPECT_EQ(text_of(row + "NO2_amount_txt"), "x" + std::to_string(c.stock));
        EXPECT_EQ(text_of(row + "NO2_buy_btn/NO2_price_txt"), c.price_before);
        EXPECT_EQ(home_child(row + "NO2_buy_btn/NO2_gold_icon") != nullptr, c.stock < 2);
        // The counter is compared by its change rather than its value: it moves by 0 - 10000 =
        // -10000 for the purchase and by 0 in the other two rows.
        const double shown_before = shop->coins_shown;

        click("Canvas/Home/" + row + "NO2_buy_btn");
        advance(1);
        EXPECT_EQ(game::game_controller::NO2_amount(), c.stock_after);
        EXPECT_EQ(game::economy_helper::get_soft(), c.coins_after);
        // The balance is stored as text in whole coins, so 0 must read "0" and not "0.000000"; the
        // cast to an integer gives that form.
        EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name, ""),
                  std::to_string(static_cast<long long>(c.coins_after)));
        EXPECT_DOUBLE_EQ(shop->coins_shown - shown_before, c.coins_after - c.coins);
        // The carousel reports the vehicle it centres when it shows and when it starts.
        std::vector<std::string> reports{"select_car_0", "select_car_0"};
        reports.insert(reports.end(), c.garage_reports.begin(), c.garage_reports.end());
        // A press that fails for lack of coins is still reported as buy_NO2, and one at the cap as
        // buy_NO2_MAX, so these messages count presses and not purchases.
        EXPECT_EQ(messages("garage"), reports);
        EXPECT_EQ(shown_panels(), c.panels_after);
        // Being short of coins leads to the shop with its first tab open and "NO2" reported as the
        // source, and the back button then returns to the garage. The price label can be read only
        // in the other branch, where its panel is still showing.
        if (c.panels_after == std::vector<std::string>{"ShopPanel"}) {
            EXPECT_TRUE(shop->list_tabs[0].tab->active_self()) << "the coin offers";
            EXPECT_EQ(messages("shop"), std::vector<std::string>{"NO2"});
            click("Canvas/Home/TopBar/back_btn");
            EXPECT_EQ(shown_panels(), (std::vector<std::string>{"VehicleSelector", "UpgradeCar"}));
        } else {
            EXPECT_EQ(text_of(row + "NO2_buy_btn/NO2_price_txt"), c.price_after);
        }
    }
}

// ---- shop ----

TEST_F(HomeScreenTest, FreeShopRowsPayTheCoinVideoAndTheGoldVideo) {
    struct Case {
        const char* tab_btn;  // the header to tap first, if the row is not on the first tab
        const char* row;
        bool pays_gold;
    } cases[] = {{nullptr, "tab_coins/tab_1_item_1", false}, {"tab_gold_btn", "tab_gold/tab_2_item_1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new fixture per row gives an empty list of shown ads, so the count of exactly one
        // below belongs to this row's button.
        TearDown();
        SetUp();
        // Makes the fake ad end as watched to the finish, the outcome for which the reward is
        // expected.
        fakes.ads->on_show = engine::FakeAds::ShowOutcome::Finish;
        open_home();
        click_tab("item_shop");
        step(40);  // the other tab's header comes back after half a second
        const std::string window = "Canvas/Home/Panel/ShopPanel/window/";
        if (c.tab_btn) click(window + c.tab_btn);
        // Both balances are read just before the press, so anything paid during the visit or while
        // changing tabs is left out.
        const double coins = game::economy_helper::get_soft();
        const float gold = game::economy_helper::get_hard();
        click(window + c.row + "/free_btn");
        step(10);
        ASSERT_EQ(fakes.ads->shows.size(), 1u);
        EXPECT_EQ(messages("video"), std::vector<std::string>{c.pays_gold ? "bonus_HARD" : "bonus_SOFT"});
        // Both rows must pay coins, the gold row included; gold may rise in the gold row alone.
        EXPECT_GT(game::economy_helper::get_soft(), coins);
        EXPECT_EQ(game::economy_helper::get_hard() > gold, c.pays_gold);
    }
}

// ---- the race of the chosen map ----

TEST_F(HomeScreenTest, PlayLoadsTheRaceSceneOfTheChosenMapForTheCohort) {
    // Group 1 gets the "-1" scene on maps 0 and 4 but the plain one on map 5, while group 0 gets
    // the plain "Level4". Map 42 has no scene in either form.
    struct Case {
        int group, map;
        const char* scene;  // nullptr: none exists
    } cases[] = {
        {1, 0, "Level0-1"}, {1, 4, "Level4-1"}, {1, 5, "Level5"}, {0, 4, "Level4"}, {1, 42, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.map));
        // Drops older lines, so the message about the missing scene must come from this row.
        Log::clear();
        open_home();
        // The group and the map are set with home already open, since the scene is chosen when
        // play is pressed.
        game::FacebookController::userGroup1 = c.group;
        Preferences::set_int(prefs::selected_level.name, c.map);
        click_tab("item_garage");
        click("Canvas/Home/Panel/UpgradeCar/slots/play_btn");
        // Stops at the first frame in which the scene has changed, so the race runs no longer than
        // needed. For the map without a scene all five frames pass, which gives a wrong load time
        // to show itself.
        for (int i = 0; i < 5 && engine::SceneManager::active_scene_name() == "Home"; ++i) step();
        EXPECT_EQ(messages("play").back(), "vehicle_0");
        EXPECT_FALSE(game::UpgradeCar::is_fist_time_play());
        if (c.scene) {
            EXPECT_EQ(engine::SceneManager::active_scene_name(), c.scene);
            // The checks below need the home screen, which has gone once a race scene is active;
            // the next row opens it again.
            continue;
        }
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "Home");
        EXPECT_TRUE(Log::contains("HomeManager.loadLevel: there is no race scene 'Level42'; staying home"));
        EXPECT_FALSE(game::loading_GUI_v1::Instance->game_object()->active_self()) << "the overlay closed";
        click_tab("item_map");
        EXPECT_EQ(shown_panels(), std::vector<std::string>{"MAP"}) << "home still answers";
    }
}

// ---- sounds, links and labels ----

// Each control plays its sound through the home screen's helper; the link opens the maker's page.
TEST_F(HomeScreenTest, HomeControlsPlayTheirSoundsAndTheLinkOpensTheMakersPage) {
    open_home();
    game::SoundManager& sound = *game::SoundManager::Instance;
    // The order matters: the map tab comes before the link button because that button sits on the
    // map panel.
    struct Case {
        const char* path;
        engine::AudioSource* expected;
    } cases[] = {
        {"Canvas/Home/TabBar/item_shop", sound.click.get()},
        {"Canvas/Home/TabBar/item_level", sound.swipe.get()},  // the only tab that opens no panel
        {"Canvas/Home/TabBar/item_map", sound.click.get()},
        {"Canvas/Home/Panel/MAP/more_game_btn", sound.click.get()},  // on the map panel opened above
        {"Canvas/Home/TopBar/settings_btn", sound.click.get()},      // last: its popup covers the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        game::level_GUI::close_static();  // the level tab's popup covers the tab bar
        // Both sources are silenced before each click, so a playing source can only have been
        // started by this click and not by the row before.
        sound.click->stop();
        sound.swipe->stop();
        click(c.path);
        EXPECT_TRUE(c.expected->is_playing());
    }
    EXPECT_EQ(engine::Application::opened_urls().back(),
              "https://store.example/store/apps/dev?id=Velmora+Games");
    EXPECT_EQ(messages("more_game").size(), 1u);
}

// The screen's labels and icons wear the game's style, and the map panel shows the version each time.
TEST_F(HomeScreenTest, LabelsAndIconsAreStyledAndTheVersionShowsOnTheMapPanel) {
    open_home();
    const engine::Color dark = game::helper::color_from_hex("#242522");
    for (const char* path : {"TopBar/level/level_txt", "TabBar/item_map/label", "TopBar/gift_btn"}) {
        SCOPED_TRACE(path);
        GameObject* g = home_child(path);
        ASSERT_NE(g, nullptr);
        // The gift button is the one path without a Text, so it is checked for an Image and the
        // image helper, and the two labels for the text helper. The casts give each conditional a
        // common type.
        const bool icon = g->get_component<engine::Text>() == nullptr;
        EXPECT_NE(icon ? static_cast<engine::Component*>(g->get_component<game::image_helper>())
                       : g->get_component<game::text_helper>(),
                  nullptr);
        const engine::Graphic* graphic =
            icon ? static_cast<const engine::Graphic*>(g->get_component<engine::Image>())
                 : g->get_component<engine::Text>();
        // An ASSERT, because the next line reads the first effect by index and would run past the
        // end of an empty list.
        ASSERT_EQ(graphic->effects().size(), 2u);
        EXPECT_EQ(graphic->effects()[0].color, dark);
    }
    // Leaves the map panel and returns, so the version is checked on a reopened panel and not just
    // on the one the visit started with.
    click_tab("item_garage");
    click_tab("item_map");
    EXPECT_EQ(text_of("Panel/MAP/version_txt"), "1.0.0");
}

}  // namespace
