#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// Holding the gas alone on the first map reaches its first flag: one star and one finished run are stored.
TEST(E2ERace, GasAloneOnTheFirstMapReachesTheFirstFlag) {
    e2e::Session s;
    const e2e::Run r = s.scene("Level0-1").seconds(45).script("at 0 press Right\n").run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.scene(), "Level0-1");
    ASSERT_TRUE(r.has_pref(prefs::level_stars(0))) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::level_stars(0)), 1);
    EXPECT_EQ(r.pref(prefs::count_play_finish), 1);
    EXPECT_EQ(r.pref(prefs::is_fist_time_win), 1);
    // The run record holds where the car stopped, past the first flag.
    ASSERT_TRUE(r.has_pref(prefs::last_distance(0)));
    EXPECT_GE(r.int_pref(prefs::last_distance(0)), 260);
    EXPECT_GE(r.find_line("GameManager.init_play"), 0);
}

// Without the gas nothing is finished.
TEST(E2ERace, StandingStillFinishesNothing) {
    e2e::Session s;
    const e2e::Run r = s.scene("Level0-1").seconds(5).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_FALSE(r.has_pref(prefs::level_stars(0)));
    EXPECT_FALSE(r.has_pref(prefs::count_play_finish));
}

}  // namespace
