/*
 * Tests the two experience boosts of the result screen: ten minutes for a watched video, 24 hours
 * for gold. A test first writes a start time into the preferences, then places the timer manager,
 * which restores a running boost from that text, and last opens a result screen. The screen
 * doubles the run once by itself and once more for each boost running at that moment. Clicks
 * travel through the pointer input, and outcomes are read from labels, preferences, the log, the
 * wallet and the recorded app events. Tests move the fixed clock by hand to let a boost run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "content/race/GameOverContent.h"
#include "content/rewards/BoostContent.h"
#include "content/services/ServicesContent.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeSocial.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/flow/game_controller.h"
#include "game/race/game_over_GUI.h"
#include "game/race/race_distance_record.h"
#include "game/rewards/TimerButton.h"
#include "game/rewards/TimerManager.h"
#include "game/ui/shop_GUI.h"
#include "tests/game/services_fixture.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::GameObject;
using engine::Log;
using engine::Preferences;
using engine::TimeSpan;
using game::economy_helper;
using game::game_over_GUI;
using game::TimerButton;
using game::TimerManager;

// Preference keys of the stored start times. Each is the boost's name plus "Timer" without a
// space, so a search for log lines that start with the key finds warnings about the stored text
// but not lines such as "x2ExpAds timer end".
constexpr const char* kVideoKey = "x2ExpAdsTimer";
constexpr const char* kGoldKey = "x2ExpGoldTimer";
// What a button reads while its boost is for sale. A running boost replaces the second line with
// the time left, so comparing the whole label also tells the two states apart.
constexpr const char* kVideoOffer = "x2 EXP FOR\n10 MIN";
constexpr const char* kGoldOffer = "x2 EXP FOR\n24 HOURS";
constexpr const char* kOtherScene = "BoostTest.Other";

// The clock of every test: 5 March 2024, 18:00:00 UTC.
const DateTime kNow = DateTime::from_parts(2024, 3, 5, 18, 0, 0, 0, true);

// The start text of a boost that began `seconds` before kNow (negative: after it).
std::string started_ago(double seconds) { return kNow.add_seconds(-seconds).to_general_string(); }

// The end of a run outside a race scene, with a frozen clock: the popup root, the game controller, the
// run's counters and the rewarded-video manager over the recording ad network. The boost timers are
// placed by each test, after it has written what the store holds.
class BoostTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The same ticks as kNow, so a start written by started_ago(60) is exactly sixty seconds
        // old when the timers read it.
        Clock::set_fixed(DateTime::from_ticks(kNow.ticks, false));
        content::register_popup_templates();
        content::register_flow_templates();
        content::register_reward_templates();
        content::register_game_over_template();
        register_other_scene();
        content::create_popup_root();
        GameObject::create("game_controller")->add_component<game::game_controller>();
        content::place_ads_handler();
        // The counters object stands in for the finished run: open() writes the run's experience
        // into its exp_shown, and the result screen works from that figure.
        counters = game::shop_GUI::init_playing(nullptr, nullptr, nullptr, nullptr);
        step();
        ASSERT_NE(counters, nullptr);
        game::race_distance_record::begin_run(1000);
        // A static value that outlives the screen, so it is cleared here to keep one test's payout
        // out of the next.
        game_over_GUI::exp = 0;
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        // The fixed time belongs to the whole process and not to this fixture, so it has to be
        // released or later tests would run on it too.
        Clock::reset();
    }

    // SetUp runs for every test but the scene is to be registered once per process, which the
    // function-local static ensures. The scene places a timer manager of its own, so loading it
    // while one is already kept makes the two meet.
    static void register_other_scene() {
        static bool done = false;
        if (done) return;
        done = true;
        engine::Engine::register_scene(kOtherScene, [] {
            GameObject::create("Main Camera");
            content::place_timer_manager();
        });
    }

    // Places the boost timers and runs their first frame.
    void start_timers() {
        content::place_timer_manager();
        step();
    }

    // Opens a result screen for a run worth `exp` experience and lets it pop in (0.1 s) and fade in.
    game_over_GUI* open(double exp = 24000) {
        // Must be set before load(), since the screen doubles the figure it finds on opening. With
        // the default 24000, worth 1 dollar, the screen's own doubling gives 48000 and adds 1 to
        // the earned total.
        counters->exp_shown = exp;
        game_over_GUI::load(true, "GREAT!", 1);
        advance(0.8);
        return game_over_GUI::Instance.get();
    }

    void close(game_over_GUI* screen) {
        // The destruction is followed by a frame so that the screen is gone before the next one is
        // opened or the manager is removed.
        engine::destroy(screen->game_object());
        step();
    }

    // Looks the button up by path below the open result screen, so a screen must exist. A missing
    // button gives null, which click() checks for; label() and interactive() expect the button to
    // be there.
    static GameObject* boost(const std::string& name) {
        GameObject* root = game_over_GUI::Instance->game_object();
        engine::Transform* t = root->transform()->find("x2Exp/" + name);
        return t ? t->game_object() : nullptr;
    }
    static std::string label(const std::string& name) {
        return boost(name)->transform()->find("Text")->game_object()->get_component<engine::Text>()->text();
    }
    static bool interactive(const std::string& name) {
        return boost(name)->get_component<engine::Button>()->interactable();
    }
    static std::string factor() { return boost("x2ExpAds")->get_component<TimerButton>()->expTxt->text(); }

    // A press and a release on the middle of the boost button, one frame apart, as the mouse makes them.
    void click(const std::string& name) {
        GameObject* target = boost(name);
        ASSERT_NE(target, nullptr);
        // The layout is brought up to date first, because the press is aimed at screen
        // coordinates. A stale rectangle would send it to the wrong place.
        engine::EventSystem::layout_all();
        const engine::Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
        // Press and release carry the same pointer id, 7, which is what makes them one click. The
        // frame in between lets the press be handled before the release arrives.
        eng->input().pointer_event(7, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(7, p, engine::PointerPhase::Up);
        step();
    }

    // The recorded app events of that name.
    std::vector<engine::FakeSocial::AppEvent> events(const std::string& name) const {
        std::vector<engine::FakeSocial::AppEvent> out;
        for (const auto& e : fakes.social->app_events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    static int lines_starting(const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so a prefix found further
        // in is not counted. The comparison adds 1 or 0.
        for (const std::string& l : Log::lines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    game::shop_GUI* counters = nullptr;
};

// ---- restoring the video boost when the timers wake ----

TEST_F(BoostTest, VideoBoostIsRestoredFromItsStoredStart) {
    // One row per state of the stored text. Nine minutes ago leaves 600 - 540 = 60 seconds, shown
    // as 01:00. Eleven minutes ago is past the end, so the boost ends at its first tick and is
    // offered again. Text that is no date counts as no boost and gives one warning. A start two
    // hours ahead is warned about too, but taken as now, which leaves the full 10:00.
    struct Case {
        const char* what;
        bool stored;
        std::string text;
        const char* label;
        bool interactive;
        int end_lines;
        int warnings;  // lines naming the key
    } cases[] = {
        {"nothing stored", false, "", kVideoOffer, true, 0, 0},
        {"empty text", true, "", kVideoOffer, true, 0, 0},
        {"9 min ago", true, started_ago(9 * 60), "x2 EXP\n01:00", false, 0, 0},
        {"11 min ago", true, started_ago(11 * 60), kVideoOffer, true, 1, 0},
        {"not a date", true, "31/31/2024 99:00:00", kVideoOffer, true, 0, 1},
        {"2 h ahead", true, started_ago(-2 * 3600), "x2 EXP\n10:00", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        Preferences::delete_key(kVideoKey);
        if (c.stored) Preferences::set_string(kVideoKey, c.text);
        start_timers();
        ASSERT_NE(TimerManager::instance.get(), nullptr);
        EXPECT_TRUE(Log::contains("TimerManager init"));
        EXPECT_TRUE(Log::contains("Timer init: x2ExpAds False"));
        EXPECT_TRUE(Log::contains("Timer init: x2ExpGold False"));
        EXPECT_EQ(Log::count("x2ExpAds timer end"), c.end_lines) << "ended at the first tick";

        game_over_GUI* s = open();
        // Further frames with the screen open: an end line written on every tick, and not just at
        // the end, would show up in the second count below.
        step(3);
        EXPECT_EQ(label("x2ExpAds"), c.label);
        EXPECT_EQ(interactive("x2ExpAds"), c.interactive);
        EXPECT_EQ(label("x2ExpGold"), kGoldOffer);
        EXPECT_TRUE(interactive("x2ExpGold"));
        EXPECT_EQ(Log::count("x2ExpAds timer end"), c.end_lines) << "once only";
        EXPECT_EQ(lines_starting(kVideoKey), c.warnings);
        EXPECT_EQ(Log::count("x2ExpGold timer end"), 0);
        close(s);
        // The first manager is the one that is kept, so it has to go before the next row.
        // Otherwise start_timers() would leave the old one in charge and the new text would not be
        // read.
        engine::destroy(TimerManager::instance->game_object());
        step();
    }
}

TEST_F(BoostTest, StartAheadOfTheClockIsStoredAsNow) {
    Preferences::set_string(kGoldKey, started_ago(-5 * 3600));
    start_timers();
    // The corrected start is written back and not just used in memory. Left in the store, a start
    // five hours ahead would be corrected again at each restart and the boost would keep getting
    // its full day.
    EXPECT_EQ(Preferences::get_string(kGoldKey), kNow.to_general_string());
    // Another restart finds a sound start, and says nothing more about it.
    engine::destroy(TimerManager::instance->game_object());
    step();
    Log::clear();
    start_timers();
    EXPECT_EQ(lines_starting(kGoldKey), 0);
    EXPECT_TRUE(TimerManager::is_running("x2ExpGold"));
}

// ---- the manager is kept ----

TEST_F(BoostTest, FirstManagerIsKeptAndTicksInTheNextScene) {
    // 590 of the 600 seconds have passed, so the boost is still running through the scene change
    // and ends exactly when the clock moves on by ten seconds.
    Preferences::set_string(kVideoKey, started_ago(9 * 60 + 50));
    start_timers();
    TimerManager* first = TimerManager::instance.get();
    ASSERT_TRUE(eng->load_scene_now(kOtherScene));
    step();
    // The pointer and the name lookup must both lead to the first manager, and the init line must
    // appear once: the one placed by the new scene neither takes over nor stays beside it.
    EXPECT_EQ(TimerManager::instance.get(), first);
    EXPECT_EQ(GameObject::find("TimerManager"), first->game_object());
    EXPECT_EQ(Log::count("TimerManager init"), 1);
    EXPECT_TRUE(TimerManager::is_running("x2ExpAds"));
    Clock::advance(TimeSpan::from_seconds(10));
    step();
    EXPECT_EQ(Log::count("x2ExpAds timer end"), 1);
    EXPECT_FALSE(TimerManager::is_running("x2ExpAds"));
    EXPECT_EQ(Preferences::get_string(kVideoKey), started_ago(9 * 60 + 50))
        << "an ended boost keeps its start";
}

// ---- labels, factor and doublings ----

TEST_F(BoostTest, RunningBoostsShowTheirTimeLeft) {
    // The video label has minutes and seconds, the gold label hours as well. A video begun 19
    // seconds ago has 600 - 19 = 581 seconds left, 09:41; a gold boost with 75 seconds left keeps
    // its zero hours, 00:01:15.
    struct Case {
        const char* key;
        double ago;
        const char* name;
        const char* label;
    } cases[] = {
        {kVideoKey, 19, "x2ExpAds", "x2 EXP\n09:41"},
        {kGoldKey, 1, "x2ExpGold", "x2 EXP\n23:59:59"},
        {kGoldKey, 86400 - 75, "x2ExpGold", "x2 EXP\n00:01:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Preferences::delete_all();
        Preferences::set_string(c.key, started_ago(c.ago));
        start_timers();
        game_over_GUI* s = open();
        EXPECT_EQ(label(c.name), c.label);
        EXPECT_FALSE(interactive(c.name));
        close(s);
        engine::destroy(TimerManager::instance->game_object());
        step();
    }
}

TEST_F(BoostTest, FactorAndDoublingsFollowTheBoostsRunningAtOpening) {
    // Each doubling pays as much again as the run is worth by then, at 24000 experience to the
    // dollar. From 24000 the steps add 1, 2 and 4 dollars, so one, two and three doublings bring
    // the earned total to 1, 3 and 7 while the experience reaches 48000, 96000 and 192000.
    struct Case {
        bool video;
        bool gold;
        const char* factor;
        float exp;
        float earned;
        int doublings;
    } cases[] = {
        {false, false, "2x", 48000, 1, 1},
        {true, false, "4x", 96000, 3, 2},
        {false, true, "4x", 96000, 3, 2},
        {true, true, "8x", 192000, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor + std::string(c.video ? " video" : "") + (c.gold ? " gold" : ""));
        // Clears the earned total as well as the boost starts. Without this the dollars of one row
        // would add to the next and the exact totals would not hold.
        Preferences::delete_all();
        if (c.video) Preferences::set_string(kVideoKey, started_ago(60));
        if (c.gold) Preferences::set_string(kGoldKey, started_ago(3600));
        start_timers();
        Log::clear();
        game_over_GUI::exp = 5000;  // the last run's figure: it must not be the one doubled
        game_over_GUI* s = open(24000);
        step(5);
        EXPECT_EQ(factor(), c.factor);
        // The factor is a single digit followed by "x", so its first character minus '0' is the
        // number expected: "4x" gives 4.
        EXPECT_EQ(TimerButton::increase(), c.factor[0] - '0');
        EXPECT_FLOAT_EQ(game_over_GUI::exp, c.exp);
        EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), c.earned);
        EXPECT_EQ(lines_starting("x2Exp: "), c.doublings);
        close(s);
        engine::destroy(TimerManager::instance->game_object());
        step();
    }
}

TEST_F(BoostTest, EveryScreenDoublesItsOwnRunOnce) {
    start_timers();
    game_over_GUI* s = open(24000);
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 48000);
    close(s);
    s = open(1200);
    step(3);
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 2400);
    // 1200 experience is worth 0.05 dollar, added to the 1 dollar of the first screen. The three
    // extra frames show that the doubling belongs to the opening and is not repeated per frame.
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), 1.05f);
    EXPECT_EQ(Log::count("x2Exp: 0.05"), 1);
}

// A gold start from a minute ago is in the store, but no manager is placed to restore it. The
// screen then pays its own doubling alone, and a click on the offer takes no gold although exactly
// the price is held.
TEST_F(BoostTest, WithoutTimersTheFactorIsTwoAndNothingIsSold) {
    Preferences::set_string(kGoldKey, started_ago(60));
    economy_helper::set_hard(5);
    game_over_GUI* s = open(24000);
    step();
    EXPECT_EQ(TimerButton::increase(), 2);
    EXPECT_EQ(factor(), "2x");
    EXPECT_EQ(label("x2ExpGold"), kGoldOffer);
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 48000);
    click("x2ExpGold");
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 5);
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 48000);
    EXPECT_TRUE(fakes.social->app_events.empty());
    close(s);
}

// ---- buying the gold boost ----

TEST_F(BoostTest, TooLittleGoldSpendsNothingAndSaysSo) {
    start_timers();
    economy_helper::set_hard(4.99f);
    open();
    GameObject* notice = boost("x2ExpGold")->transform()->find("short_gold_txt")->game_object();
    EXPECT_FALSE(notice->active_self());
    EXPECT_TRUE(boost("x2ExpGold")->transform()->find("price")->game_object()->active_self())
        << "the price shows while the boost is for sale";
    const float exp = game_over_GUI::exp;
    Log::clear();
    fakes.social->app_events.clear();
    click("x2ExpGold");
    // Comparing the whole log shows that the click reached the handler, which wrote "Buy", and
    // that no timer was started after it. The balance of 4.99 is just under the price of 5.
    EXPECT_EQ(Log::lines(), std::vector<std::string>{"Buy"});
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 4.99f);
    EXPECT_FALSE(Preferences::has_key(kGoldKey));
    EXPECT_FLOAT_EQ(game_over_GUI::exp, exp);
    EXPECT_TRUE(fakes.social->app_events.empty());
    EXPECT_TRUE(notice->active_self());
}

TEST_F(BoostTest, FiveGoldBuysTheDayAndDoublesTheRun) {
    start_timers();
    economy_helper::set_hard(5);
    open(24000);
    // The opening has already doubled 24000 to 48000. The purchase doubles that result again, so 2
    // dollars join the first 1.
    ASSERT_FLOAT_EQ(game_over_GUI::exp, 48000);
    fakes.social->app_events.clear();
    click("x2ExpGold");
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 0);
    EXPECT_EQ(Preferences::get_string(kGoldKey), "03/05/2024 18:00:00");
    EXPECT_TRUE(Log::contains("Timer init: x2ExpGold True"));
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 96000);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), 3);
    advance(0.6);  // the counter runs to what was paid
    EXPECT_DOUBLE_EQ(counters->exp_shown, 96000);
    EXPECT_FALSE(boost("x2ExpGold")->transform()->find("price")->game_object()->active_self());
    EXPECT_EQ(label("x2ExpGold"), "x2 EXP\n23:59:59") << "the full day, never a day part of zero hours";
    EXPECT_FALSE(interactive("x2ExpGold"));
    EXPECT_EQ(factor(), "4x");

    // Two events, in this order: what the boost was obtained with, then the gold spent. The count
    // is compared as text in the loop and checked to be a number afterwards.
    const auto& events = fakes.social->app_events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ExpMultiplier");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].key, "For");
    EXPECT_EQ(events[0].parameters[0].value_text(), "Gold");
    EXPECT_EQ(events[1].name, "GoldSpend");
    ASSERT_EQ(events[1].parameters.size(), 3u);
    const char* keys[] = {"Category", "Item", "Count"};
    const char* values[] = {"ExpMultiplier", "ExpMultiplier", "5"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[1].parameters[i].key, keys[i]);
        EXPECT_EQ(events[1].parameters[i].value_text(), values[i]);
    }
    EXPECT_TRUE(events[1].parameters[2].is_number());
}

TEST_F(BoostTest, RebuyingAfterTheBoostEndedOnTheSameScreenDoesNotDoubleAgain) {
    // Thirty seconds of the day are left, so the boost still counts when the screen opens and this
    // run gets its gold doubling there. Moving the clock by 31 seconds then ends it with the
    // screen still open.
    Preferences::set_string(kGoldKey, started_ago(86400 - 30));
    start_timers();
    open(24000);
    ASSERT_FLOAT_EQ(game_over_GUI::exp, 96000);
    ASSERT_FALSE(interactive("x2ExpGold"));

    Clock::advance(TimeSpan::from_seconds(31));
    step();
    EXPECT_EQ(Log::count("x2ExpGold timer end"), 1);
    EXPECT_EQ(label("x2ExpGold"), kGoldOffer);
    EXPECT_TRUE(interactive("x2ExpGold"));

    economy_helper::set_hard(7);
    const float earned = economy_helper::get_earned_usd();
    click("x2ExpGold");
    // The second purchase is a real one: 7 - 5 = 2 gold remain and a new day starts at the current
    // time. Only the doubling is held back, since this screen has already paid it for gold.
    EXPECT_FLOAT_EQ(economy_helper::get_hard(), 2);
    EXPECT_EQ(Preferences::get_string(kGoldKey), kNow.add_seconds(31).to_general_string());
    EXPECT_TRUE(TimerManager::is_running("x2ExpGold"));
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 96000);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), earned);
}

// ---- the video boost ----

TEST_F(BoostTest, WatchedBoostVideoRestartsTheTenMinutesAndDoublesOnce) {
    start_timers();
    open(24000);
    ASSERT_FLOAT_EQ(game_over_GUI::exp, 48000);
    fakes.social->app_events.clear();

    // Closed early: nothing changes.
    click("x2ExpAds");
    ASSERT_TRUE(fakes.ads->is_showing());
    // play_closed(false) ends the video without a reward, true with one. The frames after it let
    // the outcome reach the boost before it is checked.
    fakes.ads->play_closed(false);
    step(2);
    EXPECT_FALSE(Preferences::has_key(kVideoKey));
    EXPECT_FALSE(TimerManager::is_running("x2ExpAds"));
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 48000);
    EXPECT_FALSE(Log::contains("onRewardedShown"));
    EXPECT_TRUE(events("ExpMultiplier").empty());

    // Watched to the end: the ten minutes run from now and the run is doubled.
    Clock::advance(TimeSpan::from_seconds(4));
    click("x2ExpAds");
    ASSERT_TRUE(fakes.ads->is_showing());
    fakes.ads->play_closed(true);
    step(2);
    EXPECT_EQ(Log::count("onRewardedShown"), 1);
    EXPECT_EQ(Preferences::get_string(kVideoKey), "03/05/2024 18:00:04");
    EXPECT_TRUE(TimerManager::is_running("x2ExpAds"));
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 96000);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), 3);
    EXPECT_EQ(label("x2ExpAds"), "x2 EXP\n10:00");
    EXPECT_FALSE(interactive("x2ExpAds"));
    EXPECT_EQ(factor(), "4x");
    const auto boost_events = events("ExpMultiplier");
    ASSERT_EQ(boost_events.size(), 1u);
    ASSERT_EQ(boost_events[0].parameters.size(), 1u);
    EXPECT_EQ(boost_events[0].parameters[0].key, "For");
    EXPECT_EQ(boost_events[0].parameters[0].value_text(), "Video");

    // Once that boost is over, another video on the same screen restarts it without a second doubling.
    Clock::advance(TimeSpan::from_seconds(600));
    step();
    ASSERT_TRUE(interactive("x2ExpAds"));
    click("x2ExpAds");
    fakes.ads->play_closed(true);
    step(2);
    EXPECT_EQ(Preferences::get_string(kVideoKey), "03/05/2024 18:10:04");
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 96000);
}

// ---- every scene the game can start in carries the timers ----

class BoostSceneTest : public testsupport::ServicesFixture {
protected:
    // Registers the complete content, because these tests load the real scenes, and places no
    // timer manager: each scene has to bring its own.
    void SetUp() override {
        ServicesFixture::SetUp();
        Clock::set_fixed(DateTime::from_ticks(kNow.ticks, false));
        content::register_all();
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        Clock::reset();
    }
};

TEST_F(BoostSceneTest, EachSceneStartedAloneRestoresAndTicksTheBoosts) {
    for (const char* scene : {"Boot", "GDPR", "Main", "Home", "Level0-1", "Level5"}) {
        SCOPED_TRACE(scene);
        // A first run each time: nothing kept from another scene.
        TearDown();
        // The framework has already run SetUp once, so each round first takes that state down and
        // builds a new one. The last SetUp is matched by the framework's own TearDown.
        SetUp();
        // Written after SetUp and before the scene loads, as the manager reads it on waking. One
        // second is left, so the boost is running at first and over after two more.
        Preferences::set_string(kVideoKey, started_ago(9 * 60 + 59));
        ASSERT_TRUE(eng->load_scene_now(scene));
        step();
        ASSERT_NE(TimerManager::instance.get(), nullptr);
        EXPECT_EQ(Log::count("TimerManager init"), 1);
        EXPECT_TRUE(TimerManager::is_running("x2ExpAds"));
        Clock::advance(TimeSpan::from_seconds(2));
        step();
        EXPECT_EQ(Log::count("x2ExpAds timer end"), 1);
    }
}

}  // namespace
