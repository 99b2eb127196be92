#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// The gas held from the start to the first flag; from 10 s on, a click on the boost button every half
// second, so that one lands once the result screen is up (earlier ones find nothing to click, later ones
// a button that no longer takes clicks, or the video on show).
std::string drive_and_click(const std::string& button) {
    std::string s = "at 0 press Right\n";
    for (int half = 20; half < 88; ++half)
        s += "at " + std::to_string(half * 0.5) + " click " + button + "\n";
    return s;
}

// Five gold buy the 24-hour boost on the first result screen; the next game, started on the same data,
// restores the boost, so its result screen doubles the run twice: for the boost and as every screen does.
TEST(E2EBoost, GoldBoostBoughtOnTheResultScreenDoublesTheNextGamesRunToo) {
    e2e::Session s;
    const auto gold_timer = prefs::timer_start("x2ExpGold");
    e2e::Run r = s.scene("Level0-1")
                     .seconds(45)
                     .script(drive_and_click("x2ExpGold"))
                     .pref(prefs::hard_currency, 5)
                     .clock("2024-03-05T18:00:00")
                     .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    ASSERT_TRUE(r.has_pref(prefs::level_stars(0))) << "the first flag was reached";
    EXPECT_EQ(r.lines_starting("Buy"), 1) << r.output;
    EXPECT_EQ(r.pref(prefs::hard_currency), 0);
    ASSERT_TRUE(r.has_pref(gold_timer)) << r.prefs_text();
    const std::string start = r.pref(gold_timer).get<std::string>();
    // Bought within the run's 45 seconds, stored in UTC to whole seconds.
    EXPECT_EQ(start.substr(0, 15), "03/05/2024 18:0") << start;
    EXPECT_EQ(start.size(), 19u) << start;
    EXPECT_EQ(r.lines_starting("x2Exp: "), 2) << "the standing doubling and the bought boost";

    // An hour later; the star is taken back so that the first flag ends this run too.
    r = s.scene("Level0-1")
            .seconds(45)
            .script("at 0 press Right\n")
            .pref(prefs::level_stars(0), 0)
            .clock("2024-03-05T19:00:00")
            .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.lines_starting("Timer init: x2ExpGold False"), 1);
    EXPECT_EQ(r.lines_starting("x2ExpGold timer end"), 0);
    EXPECT_EQ(r.lines_starting("_________________ game_over _ success"), 1) << r.output;
    EXPECT_EQ(r.lines_starting("x2Exp: "), 2) << "the restored boost and the standing doubling";
    EXPECT_EQ(r.pref(gold_timer), start) << "a running boost keeps its start";
}

// The video boost through the desktop's simulated video: watched to the end, it starts the ten minutes and
// doubles the run once more.
TEST(E2EBoost, WatchedBoostVideoStartsTheTenMinutes) {
    e2e::Session s;
    const e2e::Run r = s.settings("{\"video_availability\": \"available\", \"video_seconds\": 5}")
                           .scene("Level0-1")
                           .seconds(45)
                           .script(drive_and_click("x2ExpAds"))
                           .clock("2024-03-05T18:00:00")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.lines_starting("!!! Rewarded video watched: ExpMultiplier"), 1) << r.output;
    EXPECT_EQ(r.lines_starting("onRewardedShown"), 1);
    EXPECT_EQ(r.lines_starting("Timer init: x2ExpAds True"), 1);
    EXPECT_EQ(r.lines_starting("x2Exp: "), 2) << "the standing doubling and the watched boost";
    const auto ads_timer = prefs::timer_start("x2ExpAds");
    ASSERT_TRUE(r.has_pref(ads_timer)) << r.prefs_text();
    EXPECT_EQ(r.pref(ads_timer).get<std::string>().substr(0, 15), "03/05/2024 18:0");
    EXPECT_FALSE(r.has_pref(prefs::timer_start("x2ExpGold")));
}

}  // namespace
