/*
 * Covers the game controller outside a race scene: nitro stock, bonus-video payouts, airtime
 * bonuses, race-ending events, the floating video button, and the home panels and links. The nitro
 * functions are static and work on stored preferences and the player's level, so their tests place
 * no controller; the others build one through place_services(). Video bonuses take two calls:
 * show_video_ads() stores the purpose and the kind, and popup_bonus_video() later pays by that
 * stored kind. Results are read from the wallet, the preferences and the records of the fake
 * services, which several tests clear first so that they see just their own events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_GUI.h"
#include "game/garage/vehicle_selector.h"
#include "game/race/GameManager.h"
#include "game/race/play_GUI.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/services/AdsHandler.h"
#include "game/ui/draw_layer.h"
#include "game/ui/effect_coins_text.h"
#include "game/ui/effect_earning.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::bonus_video_kind;
using game::economy_helper;
using game::game_controller;
using game::VideoPurpose;

// No scene is loaded and no controller is made here; a test that needs one calls place_services()
// itself.
class GameControllerTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
    }

    static void set_player_level(int level) {
        // The level follows from the dollars earned, so it is set through them: the exact total
        // asked for by the table's row already counts as that level. The argument is used as a row
        // index and must lie within the table.
        economy_helper::set_earned_usd(
            economy_helper::level_table()[static_cast<std::size_t>(level)].usd_request_total);
        ASSERT_EQ(economy_helper::get_current_level().level, level);
    }

    // The popup root, the rewarded-video manager and the kept controller, started.
    game_controller* place_services() {
        // The root comes first because the controller hangs its floating button under share_GUI,
        // and the frame at the end lets the new components start.
        content::create_popup_root();
        GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
        game_controller* gc = content::place_game_controller();
        step(1);
        return gc;
    }

    // Gives the first event of that name, or null when there is none, which a test can use to show
    // that an event was not sent.
    const engine::FakeSocial::AppEvent* app_event(const std::string& name) const {
        for (const auto& e : fakes.social->app_events)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// ---- nitro stock ----

TEST_F(GameControllerTest, NitroCapMaxNeedToBuyAndRefillOverLevelAndStock) {
    struct Case {
        int level, stock;
        int cap;
        bool is_max, need_buy;
        int after_refill;
    };
    // The caps follow level + 2, held at 10: level 5 gives 7, while level 9 would give 11 and
    // stays at 10. MAX is shown once the stock reaches or passes the cap. A refill gives the
    // larger of the stock and 5, so 2 becomes 5 and 9 stays 9.
    const Case cases[] = {
        {0, 3, 2, true, false, 5},     // a fresh install's stock already shows MAX at level 0
        {0, 1, 2, false, true, 5},     // below 2 at levels 0 and 1
        {1, 2, 3, false, false, 5},    // level 1, stock 2: nothing to buy yet
        {2, 2, 4, false, true, 5},     // from level 2 on, below 3 asks for a purchase
        {2, 4, 4, true, false, 5},     // refill lifts to 5 even past the cap
        {5, 5, 7, false, false, 5},    // 5 is left as it is
        {9, 10, 10, true, false, 10},  // never lowered
        {20, 9, 10, false, false, 9},  // the cap stops at 10
        {3, 0, 5, false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stock " + std::to_string(c.stock));
        set_player_level(c.level);
        game_controller::set_NO2_amount(c.stock);
        EXPECT_EQ(game_controller::NO2_MAX_AMOUNT(), c.cap);
        EXPECT_EQ(game_controller::NO2_is_MAX(), c.is_max);
        EXPECT_EQ(game_controller::NO2_is_need_buy(), c.need_buy);
        // Comes after the three readings because it changes the stock they depend on.
        game_controller::NO2_refill();
        EXPECT_EQ(game_controller::NO2_amount(), c.after_refill);
        // Read from the store as well, so the refill is known to be saved; -1 would show a missing
        // key.
        EXPECT_EQ(Preferences::get_int(prefs::NO2_amount.name, -1), c.after_refill);
    }
}

TEST_F(GameControllerTest, FreshInstallReadsThreeFromTheStore) {
    // Nothing has been stored yet, so 3 is the default for a missing key.
    EXPECT_EQ(game_controller::NO2_amount(), 3);
    Preferences::set_int(prefs::NO2_amount.name, 7);  // a write elsewhere is seen at once: no cached copy
    EXPECT_EQ(game_controller::NO2_amount(), 7);
}

TEST_F(GameControllerTest, PriceFactorComesFromTheStocksRowNotTheLevel) {
    const auto& rows = economy_helper::level_table();
    // The stock stays at 4 while the level goes from 0 to 10. Pricing by level would give the row
    // of the level instead of row 4 both times.
    for (int level : {0, 10}) {
        SCOPED_TRACE(level);
        set_player_level(level);
        game_controller::set_NO2_amount(4);
        // Cleared so that the second pass cannot be satisfied by the line logged in the first.
        Log::clear();
        EXPECT_EQ(game_controller::NO2_RATE_INCREASE_PRICE(), rows[4].gain_percent);
        EXPECT_TRUE(Log::contains("NO2_RATE_INCREASE_PRICE NO2_amount 4"));
    }
    game_controller::set_NO2_amount(5);
    EXPECT_EQ(game_controller::NO2_RATE_INCREASE_PRICE(), rows[5].gain_percent);
    // A stock past the table prices at its last row instead of reading beyond it.
    game_controller::set_NO2_amount(static_cast<int>(rows.size()) + 20);
    EXPECT_EQ(game_controller::NO2_RATE_INCREASE_PRICE(), rows.back().gain_percent);
}

// ---- bonus videos ----

TEST_F(GameControllerTest, BonusVideoPaysCoinsOrGoldAndCoinsByThePendingKind) {
    game_controller* gc = place_services();
    ASSERT_NE(gc, nullptr);
    set_player_level(3);
    // Rate and split are taken after the level is set, so they belong to the same player state as
    // the payouts below.
    const double per_usd = economy_helper::get_soft_per_usd();
    // Without a given amount both kinds are worth 0.1 dollar: SOFT pays it all in coins, HARD pays
    // it as this split of coins and gold.
    const game::reward_split split = economy_helper::split_reward(0.1f, 1.0f);
    struct Case {
        bonus_video_kind kind;
        bool use_given;
        double amount;
        double coins_gained;
        float gold_gained;
        std::string label;
    };
    const Case cases[] = {
        {bonus_video_kind::SOFT, false, 0, per_usd * 0.1, 0, "bonus_SOFT"},
        {bonus_video_kind::SOFT, true, 1234, 1234, 0, "bonus_SOFT"},
        {bonus_video_kind::HARD, false, 0, split.soft_amount, split.hard_amount, "bonus_HARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + (c.use_given ? " given" : ""));
        // Both balances go back to known figures in each pass, so a row's gain does not include
        // the one before it.
        economy_helper::set_soft(1000);
        economy_helper::set_hard(2);
        fakes.analytics->events.clear();
        // Pays nothing yet: it stores the purpose, 1 for free coins, and the kind that the payout
        // will look up.
        gc->show_video_ads(VideoPurpose::FreeCoins, c.kind, "");
        EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, -1), 1);
        gc->popup_bonus_video(c.use_given, c.amount);
        // The wallet keeps whole coins, so the rounding applies to the new balance and not to the
        // gain by itself.
        EXPECT_DOUBLE_EQ(economy_helper::get_soft(), std::round(1000 + c.coins_gained));
        EXPECT_FLOAT_EQ(economy_helper::get_hard(), 2 + c.gold_gained);
        EXPECT_EQ(messages("video"), std::vector<std::string>{c.label});
    }
    // Makes sure the HARD row really involves gold; with a split of 0 its gold check would pass
    // without proving anything.
    EXPECT_GT(split.hard_amount, 0.f);
}

// The payout reads the pending kind without clearing it, so a caller who wants plain coins has to
// ask for SOFT again after a HARD request.
TEST_F(GameControllerTest, PendingKindStaysUntilTheNextCallerSetsIt) {
    game_controller* gc = place_services();
    gc->show_video_ads(VideoPurpose::FreeCoins, bonus_video_kind::HARD, "popup");
    gc->popup_bonus_video(false, 0);
    gc->popup_bonus_video(false, 0);  // a second payout without a new request: still HARD
    gc->show_video_ads(VideoPurpose::FreeCoins, bonus_video_kind::SOFT, "");
    gc->popup_bonus_video(false, 0);
    EXPECT_EQ(messages("video"), (std::vector<std::string>{"bonus_HARD", "bonus_HARD", "bonus_SOFT"}));
}

// ---- airtime bonus ----

TEST_F(GameControllerTest, AirtimeWithoutHudPaysNothingButLogsAndOpensItsWindow) {
    game_controller* gc = place_services();
    // A window is open for 2 s after its stored start. Before the first bonus that start reads as
    // 0, so in the first two seconds of game time both checks below would find an open window.
    advance(3);  // past the windows that start at game time 0
    EXPECT_FALSE(game_controller::is_wing_work_level_1());
    EXPECT_FALSE(game_controller::is_wing_work_level_2());
    economy_helper::set_soft(500);
    const float earned = economy_helper::get_earned_usd();

    // There is no play_GUI here, and that alone decides about the money: the call still logs and
    // opens the window of its level, leaving the other one shut.
    gc->effect_wing_work(true);
    EXPECT_TRUE(game_controller::is_wing_work_level_2());
    EXPECT_FALSE(game_controller::is_wing_work_level_1());
    gc->effect_wing_work(false);
    EXPECT_TRUE(game_controller::is_wing_work_level_1());
    EXPECT_EQ(messages("play"), (std::vector<std::string>{"effect_wing_True", "effect_wing_False"}));
    EXPECT_EQ(economy_helper::get_soft(), 500);
    EXPECT_EQ(economy_helper::get_earned_usd(), earned);

    // 1.9 s is still inside the 2 s window, and 1.9 + 0.2 = 2.1 s is past it. Both bonuses were
    // given at the same moment, so both windows have closed by then.
    advance(1.9);
    EXPECT_TRUE(game_controller::is_wing_work_level_2());
    advance(0.2);
    EXPECT_FALSE(game_controller::is_wing_work_level_2());
    EXPECT_FALSE(game_controller::is_wing_work_level_1());
}

TEST_F(GameControllerTest, AirtimeWindowCountsGameTime) {
    game_controller* gc = place_services();
    advance(3);
    gc->effect_wing_work(false);
    engine::Time::set_time_scale(0);
    // Five seconds pass in real time while the game clock stands still, so the window does not get
    // any older.
    advance(5);
    EXPECT_TRUE(game_controller::is_wing_work_level_1());
    engine::Time::set_time_scale(1);
    // Once the clock moves again the window has its full 2 s to use up, and 2.1 s ends it.
    advance(2.1);
    EXPECT_FALSE(game_controller::is_wing_work_level_1());
}

TEST_F(GameControllerTest, AirtimeWithHudPaysCoinsAndDollarsByLevel) {
    game_controller* gc = place_services();
    // The presence of the HUD is what turns the payout on; compare the test without it, where the
    // same calls leave the wallet alone.
    GameObject::create("play_GUI")->add_component<game::play_GUI>();
    ASSERT_NE(game::play_GUI::Instance.get(), nullptr);
    set_player_level(2);
    const double per_usd = economy_helper::get_soft_per_usd();
    struct Case {
        bool level_2;
        float usd;
    };
    for (const Case c : {Case{true, 0.002f}, Case{false, 0.0004f}}) {
        SCOPED_TRACE(c.level_2);
        economy_helper::set_soft(100);
        // Read again in each pass, since the first bonus has already raised the total.
        const float earned = economy_helper::get_earned_usd();
        gc->effect_wing_work(c.level_2);
        // A bonus is credited twice over: as coins in the wallet, rounded to a whole balance, and
        // as dollars towards the player's level.
        EXPECT_DOUBLE_EQ(economy_helper::get_soft(), std::round(100 + static_cast<double>(c.usd) * per_usd));
        EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), earned + c.usd);
    }
    // The messages are not cleared between the passes, so both labels are expected, in the order
    // of the calls.
    EXPECT_EQ(messages("play"), (std::vector<std::string>{"effect_wing_True", "effect_wing_False"}));
}

// The HUD hangs under the popup root, yet its airtime rewards come from the race: they fly in the world's
// layer, under a continue offer or pause popup on that root, never over it.
TEST_F(GameControllerTest, AirtimeRewardsFlyUnderThePopupRoot) {
    content::register_all();
    GameObject::create("Canvas")->add_component<engine::Canvas>();  // the race scene's own canvas
    game_controller* gc = place_services();
    // Placed under the popup root as in a race, so that whatever copied the layer of the HUD would
    // be drawn among the popups.
    GameObject* hud_obj = GameObject::create("play_GUI", game::share_GUI::Instance->transform());
    auto* hud = hud_obj->add_component<game::play_GUI>();
    hud->earning_effect_port = GameObject::create("port", hud_obj->transform());
    // Confirms the starting point: the port itself draws at popup height or above. Otherwise the
    // rewards could land in the lower layer without the controller doing anything for it.
    ASSERT_GE(engine::Canvas::drawing_order_of(hud->earning_effect_port.get()), game::draw_layer::POPUPS);
    gc->effect_wing_work(true);
    advance(0.3);  // the first wave leaves
    // Counts what the two loops visit.
    int flying = 0;
    for (auto* e : engine::find_objects_of_type<game::effect_earning>()) {
        EXPECT_EQ(engine::Canvas::drawing_order_of(e->game_object()), game::draw_layer::WORLD_REWARDS);
        ++flying;
    }
    for (auto* t : engine::find_objects_of_type<game::effect_coins_text>()) {
        EXPECT_EQ(engine::Canvas::drawing_order_of(t->game_object()), game::draw_layer::WORLD_REWARDS);
        ++flying;
    }
    // With nothing in flight the loops would have checked nothing and the test would pass empty.
    EXPECT_GT(flying, 0);
}

// ---- race endings ----

TEST_F(GameControllerTest, PraiseTextsForEachDraw) {
    // Pins each draw to its phrase. The comparison is made after upper(), the form in which the
    // titles are shown, so the stored capitals do not matter.
    const std::pair<int, std::string> cases[] = {
        {1, "GREAT!"}, {2, "WELL DONE!"}, {3, "GOOD JOB!"}, {4, "WELL PLAYED!"}};
    for (const auto& [draw, title] : cases)
        EXPECT_EQ(game_controller::upper(game_controller::praise_text(draw)), title);
    EXPECT_EQ(game_controller::upper("driver down"), "DRIVER DOWN");
}

TEST_F(GameControllerTest, SuccessSendsRaceBeforeLevelCompleteWithIntegers) {
    game_controller* gc = place_services();
    set_player_level(4);
    // The Map parameter comes from this stored index, not from an argument of the call.
    Preferences::set_int(prefs::last_show_index_map.name, 3);
    // Drops whatever was sent during set-up, so that positions 0 and 1 below belong to the ending.
    fakes.social->app_events.clear();
    gc->game_over_success(123.6f, 2);
    ASSERT_EQ(fakes.social->app_events.size(), 2u);
    const auto& race = fakes.social->app_events[0];
    const auto& complete = fakes.social->app_events[1];
    EXPECT_EQ(race.name, "Race");
    EXPECT_EQ(complete.name, "LevelComplete");
    ASSERT_EQ(race.parameters.size(), 3u);
    EXPECT_EQ(race.parameters[0].key, "Map");
    EXPECT_TRUE(race.parameters[0].is_number());
    EXPECT_EQ(race.parameters[0].value_text(), "3");
    EXPECT_EQ(race.parameters[1].key, "Distance");
    EXPECT_TRUE(race.parameters[1].is_number());
    // 123.6 is rounded to 124 rather than cut to 123, and it goes out as a number.
    EXPECT_EQ(race.parameters[1].value_text(), "124");
    EXPECT_EQ(race.parameters[2].key, "Reason");
    EXPECT_EQ(race.parameters[2].value_text(), "Complete");
    ASSERT_EQ(complete.parameters.size(), 2u);
    EXPECT_EQ(complete.parameters[0].key, "Map");
    EXPECT_TRUE(complete.parameters[0].is_number());
    EXPECT_EQ(complete.parameters[1].key, "Level");
    EXPECT_TRUE(complete.parameters[1].is_number());
    // Level is the player's level, 4, and not the 2 stars passed to the call.
    EXPECT_EQ(complete.parameters[1].value_text(), "4");
    EXPECT_EQ(messages("game_over"), std::vector<std::string>{"success"});
}

TEST_F(GameControllerTest, FailureReasonBecomesUnderscoredInBothEvents) {
    game_controller* gc = place_services();
    // Each space becomes its own underscore: the two spaces in the second reason give two
    // underscores and are not merged.
    const std::pair<std::string, std::string> cases[] = {{"driver down", "driver_down"}, {"a  b", "a__b"}};
    for (const auto& [reason, sent] : cases) {
        SCOPED_TRACE(reason);
        fakes.social->app_events.clear();
        fakes.analytics->events.clear();
        gc->game_over_failed(reason, 40.2f, 0);
        ASSERT_EQ(fakes.social->app_events.size(), 1u);
        const auto& race = fakes.social->app_events[0];
        EXPECT_EQ(race.name, "Race");
        ASSERT_EQ(race.parameters.size(), 3u);
        EXPECT_EQ(race.parameters[1].value_text(), "40");
        EXPECT_EQ(race.parameters[2].value_text(), sent);
        // The analytics label carries the same underscored reason behind "failed_", so both
        // services can be matched by one spelling.
        EXPECT_EQ(messages("game_over"), std::vector<std::string>{"failed_" + sent});
    }
    EXPECT_EQ(app_event("LevelComplete"), nullptr);
}

// ---- floating video button ----

TEST_F(GameControllerTest, FloatingButtonAsksEveryTwoSecondsOfGameTime) {
    fakes.ads->initialize("key");
    // The network is initialised but has no video, which keeps the button hidden from the start.
    fakes.ads->available = false;
    game_controller* gc = place_services();
    ASSERT_NE(gc->btn_video.get(), nullptr);
    GameObject* button = gc->btn_video->game_object();
    EXPECT_EQ(button->transform()->parent(), game::share_GUI::Instance->transform());
    step(1);
    EXPECT_FALSE(button->active_self()) << "hidden the first time through";
    EXPECT_FALSE(gc->is_video_ready_for_popup());

    // A video turning up does not show the button by itself. The controller asks again every 2 s
    // of game time, so 1.5 s is too early and 1.5 + 0.6 = 2.1 s is enough.
    fakes.ads->available = true;
    advance(1.5);
    EXPECT_FALSE(button->active_self()) << "no check before 2 s of game time";
    advance(0.6);
    EXPECT_TRUE(button->active_self());
    EXPECT_TRUE(gc->is_video_ready_for_popup());

    gc->btn_video->click();
    EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, -1), static_cast<int>(VideoPurpose::FreeCoins));
    // The floating button leads to plain coins, so a HARD kind left over from an earlier request
    // must not survive the click.
    EXPECT_EQ(gc->bonus_video_kind_pending, bonus_video_kind::SOFT);
    EXPECT_FALSE(button->active_self()) << "hidden while a video is asked for";
    fakes.ads->play_closed(false);  // the video, if one was shown, ends and time runs again
    // The click hid the button although a video is still available, and it comes back with a later
    // check: not yet after 1.5 s, but by 1.5 + 0.7 = 2.2 s.
    advance(1.5);
    EXPECT_FALSE(button->active_self());
    advance(0.7);
    EXPECT_TRUE(button->active_self());
}

TEST_F(GameControllerTest, FloatingButtonHiddenAndDeafWhileTheGameIsPaused) {
    fakes.ads->initialize("key");
    game_controller* gc = place_services();
    // A video is there from the start this time, so the first check after 2 s shows the button and
    // the pause has something to hide.
    advance(2.2);
    GameObject* button = gc->btn_video->game_object();
    ASSERT_TRUE(button->active_self());

    engine::Time::set_time_scale(0);
    // With the key gone, its absence after the click proves that the click asked for no video.
    Preferences::delete_key(prefs::video_purpose.name);
    gc->btn_video->click();  // a click in the frame the pause began
    EXPECT_FALSE(Preferences::has_key(prefs::video_purpose.name));
    step(1);
    EXPECT_FALSE(button->active_self());
    // Five real seconds bring no check, because the interval is counted in game time.
    advance(5);
    EXPECT_FALSE(button->active_self());

    engine::Time::set_time_scale(1);
    // Resuming does not restore the button at once; the wait allows for the next check at the 2 s
    // interval.
    advance(2.2);
    EXPECT_TRUE(button->active_self());
}

TEST_F(GameControllerTest, OnlyTheFirstControllerLives) {
    game_controller* first = place_services();
    GameObject* second = GameObject::create("game_controller (2)");
    second->add_component<game_controller>();
    // The extra controller takes itself away along with its object, so the name can no longer be
    // found and instance() still gives the first one.
    step(1);
    EXPECT_EQ(game_controller::instance(), first);
    EXPECT_EQ(GameObject::find("game_controller (2)"), nullptr);
    // Counts by name under the popup root. A second controller that made its button before leaving
    // would bring this to 2.
    int buttons = 0;
    for (engine::Transform* t : game::share_GUI::Instance->transform()->children())
        buttons += t->game_object()->name().find("video_btn_sign") != std::string::npos;
    EXPECT_EQ(buttons, 1);
}

// ---- home services and links ----

TEST_F(GameControllerTest, CloseAllHidesEveryHomePanelAndTheOpenGift) {
    game_controller* gc = place_services();
    GameObject* home = GameObject::create("home");
    home->add_component<game::home_GUI>();
    auto* hm = home->add_component<game::HomeManager>();
    // The panels are separate objects without a common parent, so each has to be switched off by
    // itself.
    hm->mapPanel = GameObject::create("map");
    hm->vehiclePanel = GameObject::create("vehicle");
    hm->upgradeCarPanel = GameObject::create("upgrade");
    hm->rank_panel = GameObject::create("rank");
    hm->shopPanel = GameObject::create("shop");
    GameObject* unlock = GameObject::create("unlock");
    // The unlock button is reached through the selector on the vehicle panel, not through
    // HomeManager, and it is no child of that panel here.
    hm->vehiclePanel->add_component<game::vehicle_selector>()->unlock_btn = unlock;
    GameObject* gift = GameObject::create("daily_gift");
    gift->add_component<game::daily_reward_v2>();

    gc->close_all_GUI();
    // active_self is the object's own switch, so an object hidden merely through a parent would
    // fail this.
    for (GameObject* g : {hm->mapPanel.get(), hm->vehiclePanel.get(), hm->upgradeCarPanel.get(),
                          hm->rank_panel.get(), hm->shopPanel.get(), unlock, gift})
        EXPECT_FALSE(g->active_self()) << g->name();
}

TEST_F(GameControllerTest, LinksOpenTheirAddressesAndLog) {
    game_controller* gc = place_services();
    // rate() sends this count as its message, checked below as "7".
    Preferences::set_int(prefs::count_play_finish.name, 7);
    gc->more_game();
    gc->rate();
    gc->youtube();
    // Opens two addresses, the page in the app and then the same page on the web, which is why
    // four calls leave five entries.
    gc->like();
    const auto& urls = engine::Application::opened_urls();
    ASSERT_GE(urls.size(), 5u);
    // Compares the last five entries, so addresses opened earlier do not disturb the order checked
    // here.
    const std::vector<std::string> last(urls.end() - 5, urls.end());
    const std::string page = engine::Settings::social_page_id();
    EXPECT_EQ(last, (std::vector<std::string>{engine::Settings::developer_android_url(),
                                              engine::Settings::store_android_url(),
                                              engine::Settings::channel_url(), "fb://page/" + page,
                                              engine::Settings::social_web_base() + page}));
    EXPECT_EQ(messages("rate"), std::vector<std::string>{"7"});
    EXPECT_EQ(messages("more_game").size(), 1u);
    EXPECT_EQ(messages("like").size(), 1u);

    bool called = false;
    // The callback has run by the time the call returns, which also lets it capture a local
    // variable by reference.
    gc->show_parental_gates_popup("grown-ups only", [&] { called = true; });
    EXPECT_TRUE(called);
}

}  // namespace
