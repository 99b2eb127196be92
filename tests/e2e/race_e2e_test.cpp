#include <gtest/gtest.h>

#include "E2E.h"

namespace {

// Holding the gas alone on the first map reaches its first flag: one star and one finished run are stored.
TEST(E2ERace, GasAloneOnTheFirstMapReachesTheFirstFlag) {
    e2e::TempDir d("race");
    d.write("gas.txt", "at 0 press Right\n");
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() +
                           " --scene Level0-1 --seconds 45 --script " + d.file("gas.txt") + " --state-out " +
                           d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["scene"], "Level0-1");
    ASSERT_TRUE(j["prefs"].contains("level_stars0")) << j["prefs"].dump();
    EXPECT_EQ(j["prefs"]["level_stars0"]["value"], 1);
    EXPECT_EQ(j["prefs"]["count_play_finish PLAY"]["value"], 1);
    EXPECT_EQ(j["prefs"]["is_fist_time_win WIN"]["value"], 1);
    // The run record holds where the car stopped, past the first flag.
    ASSERT_TRUE(j["prefs"].contains("LastDistance0"));
    EXPECT_GE(j["prefs"]["LastDistance0"]["value"].get<int>(), 260);
    bool init = false;
    for (auto& line : j["log"])
        if (line.get<std::string>().find("GameManager.init_play") != std::string::npos) init = true;
    EXPECT_TRUE(init);
}

// Without the gas nothing is finished.
TEST(E2ERace, StandingStillFinishesNothing) {
    e2e::TempDir d("race-idle");
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() +
                           " --scene Level0-1 --seconds 5 --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto j = e2e::read_json(d.file("state.json"));
    EXPECT_FALSE(j["prefs"].contains("level_stars0"));
    EXPECT_FALSE(j["prefs"].contains("count_play_finish PLAY"));
}

}  // namespace
