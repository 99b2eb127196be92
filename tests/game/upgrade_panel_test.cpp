/*
 * Checks the garage's upgrade panel, first its price formula on bare UpgradeItem objects and then
 * the whole panel on a loaded home scene. The panel tests write levels, coins and the selection to
 * the preferences, open the garage tab with simulated clicks and compare what the slots show with
 * what the store and the recording fakes hold afterwards. The panel takes its levels from the
 * store when it is enabled, so a test that changes them behind its back reopens the garage before
 * looking. Time moves in fixed frames, which makes the animation and video tests repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/garage/UpgradeCar.h"
#include "game/race/rotation.h"
#include "game/services/VideoPurpose.h"
#include "game/ui/badge_sign.h"
#include "support/EngineFixture.h"
#include "support/UiClick.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::UpgradeCar;
using game::UpgradeItem;
using type = game::UpgradeItem::upgrade_type;

constexpr const char* kPanel = "Canvas/Home/Panel/UpgradeCar";
// The index here is the slot number used throughout the tests: 0 engine, 1 wheels, 2 suspension, 3
// fuel. kLevelKeys and the panel's own arrays follow the same order, so all of them must change
// together.
const char* const kSlotNames[] = {"engine", "wheels", "suspension", "fuel"};
// The store keys of the first vehicle's levels, in slot order. The wheels' level is kept under the
// speed key.
const std::string kLevelKeys[] = {prefs::upgrade_engine(0).name, prefs::upgrade_speed(0).name,
                                  prefs::upgrade_suspension(0).name, prefs::upgrade_fuel(0).name};

// ---- prices ----

using UpgradePrices = testsupport::EngineFixture;

// The comparison is exact on purpose, because the odd fractions are part of the expected prices.
// Near 30000 neighbouring floats lie 0.001953125 apart, so 30000.001953125 is one float step above
// the round number and 19999.998046875 one step below it. A formula worked out in double would
// give round prices and fail here. The last case shows that a type outside the four slots yields
// ten zeros rather than an empty list.
TEST_F(UpgradePrices, FirstVehicleRatesTimesLevelInSinglePrecision) {
    struct Case {
        type slot;
        std::vector<double> prices;
    } cases[] = {
        {type::ENGINE,
         {10000, 20000, 30000.001953125, 40000, 50000, 60000.00390625, 70000, 80000, 90000, 100000}},
        {type::WHEEL,
         {4000, 8000, 12000, 16000, 19999.998046875, 24000, 28000, 32000, 36000, 39999.99609375}},
        {type::SUSPENSION, {7000, 14000, 21000, 28000, 35000, 42000, 49000, 56000, 63000, 70000}},
        {type::FUEL,
         {6000, 12000, 18000, 24000, 29999.998046875, 36000, 42000, 48000, 53999.99609375, 59999.99609375}},
        {static_cast<type>(7), std::vector<double>(10, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        UpgradeItem item;
        item.type_upgrade = c.slot;
        EXPECT_EQ(item.price(), c.prices);
    }
}

// The row's factor multiplies the first vehicle's float price in double. Engine level 2 on car 1
// gives 30000.001953125 x 10 = 300000.01953125, a value a float cannot hold, since floats of that
// size are 0.03125 apart.
TEST_F(UpgradePrices, OtherVehiclesArePricedByTheirRowOfTheLevelTable) {
    const double last_gain = game::economy_helper::level_table().back().gain_percent;
    struct Case {
        int car;
        int level;
        double price;
    } cases[] = {
        {1, 2, 300000.01953125},
        {5, 0, 2e10},    // row 6: the fifth row is skipped
        {-4, 0, 10000},  // bad stored selections: the nearest row
        {1000, 0, 10000 * last_gain},
    };
    // One item with its default type, which prices as the engine, serves every case: price() reads
    // the selected vehicle from the store at each call, so changing the preference is enough.
    UpgradeItem engine_slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        Preferences::set_int(prefs::selected_car.name, c.car);
        EXPECT_EQ(engine_slot.price()[static_cast<size_t>(c.level)], c.price);
    }
}

// ---- the panel on the home screen, driven by clicks ----

class UpgradePanelTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        // The list is static and shared by the tests in this process, so it is emptied before and
        // after each one to keep entries of an earlier panel out of the next test.
        game::game_controller::_item.clear();
        fakes.ads->available = false;  // no free offer unless a test asks for one
        past_first_visits();
    }
    void TearDown() override {
        game::game_controller::_item.clear();
        ServicesFixture::TearDown();
    }

    // Home, then the garage tab, which shows the upgrade panel of the selected vehicle.
    void open_garage() {
        past_first_visits();  // also after a test's delete_all
        // ASSERT returns from the current function, which must be void. A failure here therefore
        // ends this helper, not the test that called it.
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
        click("Canvas/Home/TabBar/item_garage");
        settle();
        ASSERT_NE(UpgradeCar::Instance(), nullptr);
        ASSERT_TRUE(UpgradeCar::Instance()->game_object()->active_in_hierarchy());
    }
    // The maps tab and back: the panel is enabled anew.
    void reopen_garage() {
        click("Canvas/Home/TabBar/item_map");
        click("Canvas/Home/TabBar/item_garage");
        settle();
    }
    // The slots card pops in with the vehicle it shows; a player taps once it stands still.
    void settle() { step(40); }

    // A press and a release on the middle of the active object at `path`, one frame apart.
    void click(const std::string& path) {
        testsupport::click_ui(*eng, GameObject::find(path), path, [this] { step(); });
    }

    // The full scene path, for clicks. Reading a slot goes through slot_part instead, which
    // searches from the panel's own transform.
    static std::string slot_path(int s, const std::string& part) {
        return std::string(kPanel) + "/slots/slot_" + kSlotNames[s] + "/" + part;
    }
    // Also while the panel is hidden.
    static GameObject* slot_part(int s, const std::string& part) {
        engine::Transform* t =
            panel().transform()->find(std::string("slots/slot_") + kSlotNames[s] + "/" + part);
        return t ? t->game_object() : nullptr;
    }
    static std::string text_at(int s, const std::string& part) {
        return slot_part(s, part)->get_component<engine::Text>()->text();
    }
    // A part that cannot be found counts as not shown. text_at is stricter: it needs both the
    // object and its Text component to exist.
    static bool shown(int s, const std::string& part) {
        GameObject* g = slot_part(s, part);
        return g && g->active_in_hierarchy();
    }
    void buy(int s) { click(slot_path(s, "upgrade_btn")); }

    static UpgradeCar& panel() { return *UpgradeCar::Instance(); }
    static std::string coins_text() { return Preferences::get_string(prefs::soft_currency.name, ""); }

    // The buy button carrying the badge, or -1.
    static int badge_slot() {
        // The scan goes on after a hit so that a second badge is caught, rather than stopping at
        // the first one.
        int found = -1;
        for (size_t s = 0; s < panel().upgrade_btn.size(); ++s)
            if (panel().upgrade_btn[s]->get_component<game::badge_sign>()) {
                EXPECT_EQ(found, -1) << "one badge at most";
                found = static_cast<int>(s);
            }
        return found;
    }

    // Turns the recorded CarUpgrade events into (car, slot) text pairs in the order they were
    // sent, checking their shape on the way. Other events are passed over. The checks are EXPECTs
    // because ASSERT cannot be used in a function that returns a value.
    std::vector<std::pair<std::string, std::string>> car_upgrade_events() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fakes.social->app_events) {
            if (e.name != "CarUpgrade") continue;
            EXPECT_EQ(e.parameters.size(), 2u);
            EXPECT_EQ(e.parameters[0].key, "Car");
            EXPECT_EQ(e.parameters[1].key, "Upgrade");
            EXPECT_FALSE(e.parameters[0].is_number() || e.parameters[1].is_number()) << "sent as text";
            out.emplace_back(e.parameters[0].value_text(), e.parameters[1].value_text());
        }
        return out;
    }
};

TEST_F(UpgradePanelTest, ANewVehicleShowsTheFirstLevelAndTheBasePrices) {
    open_garage();
    // Level 0 prices as the labels write them: 10000 is shortened to 10.0K, while 4000 is written
    // out in full.
    const char* prices[] = {"10.0K", "4000", "7000", "6000"};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(kSlotNames[s]);
        EXPECT_EQ(text_at(s, "level_txt"), "+1");
        EXPECT_EQ(text_at(s, "price/price_txt"), prices[s]);
        EXPECT_EQ(slot_part(s, "price/currency_img")->get_component<engine::Image>()->sprite(),
                  panel().coinSprite);
        EXPECT_TRUE(shown(s, "upgrade_btn"));
        EXPECT_FALSE(shown(s, "check_img"));
    }
    EXPECT_TRUE(Log::contains("Upgrade Car ON ENABLE"));
    EXPECT_TRUE(Log::contains("Rand upgrade = " + std::to_string(panel().free_upgrade_slot)));
    EXPECT_EQ(game::game_controller::_item.size(), 4u) << "the badges price from the enabled panel";
}

// Each case sets a level and a purse, presses the slot's buy button once and follows the result
// through the store, the label, the shop and the reports. The fuel case pays 53999.99609375 out of
// 60000, and the remaining 6000.00390625 is stored as 6000.
TEST_F(UpgradePanelTest, BuyingPaysTheExactPriceOrOpensTheShopOnItsCoinOffers) {
    struct Case {
        int slot;
        int level;
        double coins;
        bool bought;
        const char* coins_after;
        const char* shop_source;  // nullptr: the shop stays shut
    } cases[] = {
        {1, 4, 20000, true, "0", nullptr},  // 19999.998046875 leaves a fraction, stored as "0"
        {0, 0, 10000, true, "0", nullptr},
        {3, 8, 60000, true, "6000", nullptr},
        {0, 2, 30000, false, "30000", "engine_upgrade"},  // 30000.001953125 is more than the coins
        {2, 0, 6999, false, "6999", "suspension_upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kSlotNames[c.slot]) + " L" + std::to_string(c.level));
        // This also wipes the first-visit flags, which open_garage puts back. The level and coins
        // must be written after the wipe and before the scene loads.
        Preferences::delete_all();
        Preferences::set_int(kLevelKeys[c.slot], c.level);
        game::economy_helper::set_soft(c.coins);
        // The fakes last for the whole test, and the event list is compared in full below, so each
        // case has to start with empty recorders.
        fakes.social->app_events.clear();
        fakes.analytics->events.clear();
        open_garage();
        buy(c.slot);

        // The label counts from one while the store counts from zero: after buying wheels at level
        // 4 the store holds 5 and the label reads +6.
        const int level = c.level + (c.bought ? 1 : 0);
        EXPECT_EQ(Preferences::get_int(kLevelKeys[c.slot], -1), level);
        EXPECT_EQ(text_at(c.slot, "level_txt"), "+" + std::to_string(level + 1));
        EXPECT_EQ(coins_text(), c.coins_after);
        game::HomeManager& home = *game::HomeManager::Instance();
        EXPECT_EQ(home.shopPanel->active_self(), c.shop_source != nullptr);
        if (c.shop_source) {
            EXPECT_EQ(messages("shop"), std::vector<std::string>{c.shop_source});
        }
        EXPECT_EQ(car_upgrade_events(),
                  (std::vector<std::pair<std::string, std::string>>{{"0", std::to_string(c.slot)}}))
            << "reported whatever the outcome";
        EXPECT_EQ(messages("garage").back(), "upgrade_" + std::to_string(c.slot));
    }
}

// The two ends of the range are treated differently. A level that is too high is shown as the last
// one and written back as 9; one that is too low reads as 0 but stays in the store until a
// purchase replaces it.
TEST_F(UpgradePanelTest, StoredLevelsOutOfRangeReadInRange) {
    Preferences::set_int(prefs::upgrade_engine(0).name, 15);
    Preferences::set_int(prefs::upgrade_speed(0).name, -3);
    game::economy_helper::set_soft(1e6);
    open_garage();
    EXPECT_EQ(text_at(0, "level_txt"), "+10");
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(0).name, 0), 9) << "rewritten";
    EXPECT_EQ(text_at(0, "price/price_txt"), "Completed");
    EXPECT_FALSE(shown(0, "upgrade_btn"));
    EXPECT_TRUE(shown(0, "check_img"));

    EXPECT_EQ(text_at(1, "level_txt"), "+1");
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_speed(0).name, 0), -3) << "kept as stored";
    EXPECT_TRUE(Log::contains("UpgradeCar: stored level -3 under 'Speed0' reads as 0"));
    // The purchase counts from the level as read, 0 + 1 = 1, and not from the stored -3, which
    // would give -2.
    buy(1);
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_speed(0).name, 0), 1);

    // A slot that does not exist buys nothing.
    const std::string coins = coins_text();
    // Calls the panel directly, as no button leads to slot 7. Coins and level are compared with
    // the values from just before, so the refused call must leave both alone.
    panel().SetChooseItem(7);
    panel().Upgrade(false);
    EXPECT_TRUE(Log::contains("UpgradeCar.Upgrade: there is no slot 7; nothing bought"));
    EXPECT_EQ(coins_text(), coins);
    EXPECT_EQ(Preferences::get_int(prefs::upgrade_speed(0).name, 0), 1);
}

TEST_F(UpgradePanelTest, FrameAlphaIconScaleAndSpinFollowTheLevel) {
    // The alpha is (L + 1) / 10 x 255 in single precision, halves to even: levels 2, 6 and 8 land on a
    // half there.
    const char* alphas[] = {"1A", "33", "4C", "66", "80", "99", "B2", "CC", "E6", "FF"};
    open_garage();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        Preferences::set_int(prefs::upgrade_suspension(0).name, level);
        // The level was written straight to the store, so the panel has to be enabled again to
        // redraw the slot from it.
        reopen_garage();
        const UpgradeItem& item = panel()._item[2];
        char hex[3];
        // The alpha is expected to be rounded to a whole 255th already, and lround just removes
        // float error when turning it back into a byte. Level 2 gives 0.3 x 255 = 76.5, which
        // rounds to the even 76, or 4C; an alpha left unrounded would come out here as 77, or 4D.
        std::snprintf(hex, sizeof hex, "%02X", static_cast<int>(std::lround(item._border->color().a * 255)));
        EXPECT_EQ(std::string(hex), alphas[level]);
        // The icon grows from 0.73 at level 0 to full size, 1.00, at level 9. The border starts to
        // spin at stored level 5, which the label shows as +6.
        EXPECT_NEAR(item.icon->transform()->local_scale().x, 0.73 + 0.03 * level, 1e-6);
        EXPECT_EQ(item._border->game_object()->get_component<game::rotation>()->enabled(), level >= 5);
        EXPECT_EQ(text_at(2, "level_txt"), "+" + std::to_string(level + 1));
    }
}

// In these cases the badge goes to the lowest level among engine, wheels and suspension, the
// earlier slot winning a tie. Fuel stays at level 0 throughout, yet gets the badge only once the
// other three are finished. A slot beyond the purse is passed over: with 4000 coins the engine at
// 10000 is out of reach and the wheels at 4000 are chosen, and with 3999 there is no badge.
TEST_F(UpgradePanelTest, TheBadgeRecommendsTheUpgradeThatKeepsTheVehicleBalanced) {
    struct Case {
        int engine, wheels, suspension;
        double coins;
        int badge;
    } cases[] = {
        {0, 0, 0, 1e7, 0}, {4, 0, 0, 1e7, 1}, {4, 4, 0, 1e7, 2},   {5, 5, 5, 1e7, 0},
        {9, 0, 0, 1e7, 1}, {9, 9, 9, 1e7, 3}, {0, 0, 0, 3999, -1}, {0, 0, 0, 4000, 1},
    };
    open_garage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.engine) + "," + std::to_string(c.wheels) + "," +
                     std::to_string(c.suspension) + " coins " + std::to_string(c.coins));
        Preferences::set_int(prefs::upgrade_engine(0).name, c.engine);
        Preferences::set_int(prefs::upgrade_speed(0).name, c.wheels);
        Preferences::set_int(prefs::upgrade_suspension(0).name, c.suspension);
        game::economy_helper::set_soft(c.coins);
        reopen_garage();
        EXPECT_EQ(badge_slot(), c.badge);
        if (c.badge >= 0) {
            EXPECT_EQ(
                panel().upgrade_btn[static_cast<size_t>(c.badge)]->get_component<game::badge_sign>()->type,
                game::badge_type::GARAGE_UPGRADE);
        }
    }
}

// With every slot at the last level the offer still picks one and marks it, but its label stays
// Completed instead of turning to FREE.
TEST_F(UpgradePanelTest, TheFreeSlotCarriesTheBadgeEvenWhenFinished) {
    for (const std::string& key : kLevelKeys) Preferences::set_int(key, 9);
    fakes.ads->available = true;
    open_garage();
    ASSERT_TRUE(panel().GiveFreeUpgrade());
    EXPECT_EQ(badge_slot(), panel().free_upgrade_slot);
    EXPECT_EQ(text_at(panel().free_upgrade_slot, "price/price_txt"), "Completed");
}

TEST_F(UpgradePanelTest, TheFreeSlotPaysOnlyWhenTheVideoIsWatchedToTheEnd) {
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "watched" : "closed early");
        Preferences::delete_all();
        // Enough for whichever slot the offer picks: the dearest first level costs 10000, and the
        // coin purchase at the end costs at most 20000.
        game::economy_helper::set_soft(50000);
        fakes.ads->available = true;
        // The video stays open until play_closed is called, which lets the test look at the state
        // between the press and the end of the video.
        fakes.ads->on_show = engine::FakeAds::ShowOutcome::Manual;
        fakes.ads->shows.clear();
        fakes.social->app_events.clear();
        open_garage();
        ASSERT_TRUE(panel().GiveFreeUpgrade());
        // The slot is drawn at random, so the test asks the panel for it after opening instead of
        // assuming a number.
        const int s = panel().free_upgrade_slot;
        EXPECT_EQ(text_at(s, "price/price_txt"), "FREE");
        EXPECT_EQ(slot_part(s, "price/currency_img")->get_component<engine::Image>()->sprite(),
                  panel().videoSprite);

        buy(s);
        EXPECT_EQ(fakes.ads->shows.size(), 1u);
        EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, 0),
                  static_cast<int>(game::VideoPurpose::FreeUpgrade));
        EXPECT_EQ(coins_text(), "50000") << "a free level takes no coins";
        EXPECT_EQ(car_upgrade_events().size(), 1u) << "reported at the press";
        EXPECT_EQ(Preferences::get_int(kLevelKeys[s], 0), 0) << "the level waits for the video";

        fakes.ads->play_closed(finished);
        step(3);
        EXPECT_EQ(Preferences::get_int(kLevelKeys[s], 0), finished ? 1 : 0);
        EXPECT_EQ(coins_text(), "50000");
        EXPECT_FALSE(panel().GiveFreeUpgrade()) << "the offer ends either way";
        EXPECT_EQ(panel()._type, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NE(text_at(k, "price/price_txt"), "FREE") << kSlotNames[k];
            EXPECT_EQ(slot_part(k, "price/currency_img")->get_component<engine::Image>()->sprite(),
                      panel().coinSprite);
        }
        // With the offer gone, the same button buys with coins.
        buy(s);
        // One level comes from the coins, on top of the free one if the video was watched. The
        // count of shows staying at 1 proves that this press did not start another video.
        EXPECT_EQ(Preferences::get_int(kLevelKeys[s], 0), finished ? 2 : 1);
        EXPECT_EQ(fakes.ads->shows.size(), 1u);
    }
}

TEST_F(UpgradePanelTest, TheFreeSlotWithNoVideoLoadedBuysNothingAndTheOfferStays) {
    fakes.ads->available = true;
    open_garage();
    const int s = panel().free_upgrade_slot;
    // The offer is made when the panel is enabled, so withdrawing the video now leaves the slot
    // marked FREE with nothing to play when it is pressed.
    fakes.ads->available = false;
    buy(s);
    step(3);
    EXPECT_EQ(Preferences::get_int(kLevelKeys[s], 0), 0);
    EXPECT_TRUE(panel().GiveFreeUpgrade());
    EXPECT_EQ(text_at(s, "price/price_txt"), "FREE");
    // The next opening with no video ready ends the offer.
    reopen_garage();
    EXPECT_FALSE(panel().GiveFreeUpgrade());
}

TEST_F(UpgradePanelTest, AvailabilityAcrossVehiclesSkipsLockedOnesAndKeepsTheSelection) {
    open_garage();
    struct Case {
        bool car1_unlocked;
        int car0_levels, car1_levels;
        double coins;
        bool available;
    } cases[] = {
        {false, 0, 0, 5000, true},    // car 0's wheels (4000)
        {false, 9, 0, 1e9, false},    // car 0 finished, car 1 locked
        {true, 9, 0, 1e9, true},      // car 1 unlocked
        {true, 0, 0, 3999, false},    // nothing within the coins
        {false, 15, 15, 1e9, false},  // over-range: car 0's rewritten, locked car 1's untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.car0_levels) + "/" + std::to_string(c.car1_levels) +
                     (c.car1_unlocked ? " unlocked" : " locked"));
        Preferences::set_int(prefs::car_unlocked(1).name, c.car1_unlocked ? 1 : 0);
        // The keys are spelled out by hand here and read back below through prefs with a default
        // of -1, so a mismatch between the two spellings would fail the test.
        for (const char* k : {"Engine", "Speed", "Suspension", "Fuel"}) {
            Preferences::set_int(std::string(k) + "0", c.car0_levels);
            Preferences::set_int(std::string(k) + "1", c.car1_levels);
        }
        game::economy_helper::set_soft(c.coins);
        // Vehicle 3 is neither of the two under test, so a selection changed during the check and
        // not put back would be noticed.
        Preferences::set_int(prefs::selected_car.name, 3);
        EXPECT_EQ(UpgradeCar::is_available_for_upgrade(), c.available);
        EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 3);
        // Only the over-range case changes anything: 15 becomes 9 for car 0, while the locked car
        // 1 keeps its 15.
        EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(0).name, -1), std::min(c.car0_levels, 9));
        EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(1).name, -1), c.car1_levels);
    }
}

TEST_F(UpgradePanelTest, AvailabilityOfTheSelectedVehicleNeedsAnEnabledPanel) {
    game::economy_helper::set_soft(1e9);
    EXPECT_FALSE(UpgradeCar::is_available_for_upgrade_level()) << "no panel enabled yet";
    open_garage();
    EXPECT_TRUE(UpgradeCar::is_available_for_upgrade_level());
    // One coin less than the cheapest first level, the wheels at 4000.
    game::economy_helper::set_soft(3999);
    EXPECT_FALSE(UpgradeCar::is_available_for_upgrade_level());
    game::economy_helper::set_soft(1e9);
    // The panel is not reopened after this, so the answer has to come from the levels in the store
    // at the time of the call.
    for (const std::string& key : kLevelKeys) Preferences::set_int(key, 9);
    EXPECT_FALSE(UpgradeCar::is_available_for_upgrade_level());
}

TEST_F(UpgradePanelTest, AnInformationPanelRisesHoldsAndSinksAndASecondPressRestartsIt) {
    open_garage();
    auto y_of = [](int s) { return panel().infoPanel[static_cast<size_t>(s)]->local_position().y; };
    auto x_of = [](int s) { return panel().infoPanel[static_cast<size_t>(s)]->local_position().x; };
    click(slot_path(1, "info_btn"));
    EXPECT_EQ(x_of(1), 0);
    // Panels are put away by moving them sideways to x = -2000, and the one in use sits at x = 0.
    // The height is animated separately.
    for (int s : {0, 2, 3}) EXPECT_EQ(x_of(s), -2000);
    float top = y_of(1);
    int frames = 0;
    // The limit of 60 frames ends the loop if the panel never arrives, and the check after it then
    // reports the height reached.
    while (y_of(1) < 209 && frames < 60) {
        step();
        ++frames;
        EXPECT_GE(y_of(1), top) << "rising";
        top = y_of(1);
    }
    EXPECT_EQ(y_of(1), 209);
    EXPECT_LE(frames, 22) << "one step a frame";
    // Still inside the 3 s hold. The next second runs past its end and leaves time for the
    // sinking.
    advance(2.8);
    EXPECT_EQ(y_of(1), 209) << "held for 3 s";
    advance(1.0);
    EXPECT_EQ(y_of(1), 69) << "sunk out of its window, where it stays";
    advance(1.0);
    EXPECT_EQ(y_of(1), 69);

    // A press during the hold starts over from the bottom; the first run no longer moves it.
    click(slot_path(1, "info_btn"));
    advance(1.0);
    click(slot_path(1, "info_btn"));
    // At most 7 above the resting height of 69, so the panel has dropped back from 209 and begun
    // to rise again.
    EXPECT_LE(y_of(1), 76);
    // By now the first run would be over 3.5 s old, past its rise of at most 22 frames and its 3 s
    // hold, and already sinking. The second run is still holding, so a height of 209 shows that it
    // alone moves the panel.
    advance(2.5);
    EXPECT_EQ(y_of(1), 209) << "the earlier run was stopped";
    // Another slot's button sends this panel away.
    click(slot_path(3, "info_btn"));
    EXPECT_EQ(x_of(1), -2000);
    EXPECT_EQ(x_of(3), 0);
}

}  // namespace
