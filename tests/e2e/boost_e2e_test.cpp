#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// The gas held from the start to the first flag; from 10 s on, a click on the boost button every half
// second, so that one lands once the result screen is up (earlier ones find nothing to click, later ones
// a button that no longer takes clicks, or the video on show).
std::string drive_and_click(const std::string& button) {
    std::string s = "at 0 press Right\n";
    for (int half = 20; half < 88; ++half)
        s += "at " + std::to_string(half * 0.5) + " click " + button + "\n";
    return s;
}

int count_lines_starting(const nlohmann::json& state, const std::string& prefix) {
    int n = 0;
    for (const auto& line : state["log"]) n += line.get<std::string>().rfind(prefix, 0) == 0;
    return n;
}

e2e::RunResult run(const e2e::TempDir& d, const std::string& extra) {
    return e2e::run_game("--headless --data-dir " + d.path.string() +
                         " --scene Level0-1 --seconds 45 --script " + d.file("script.txt") + " --state-out " +
                         d.file("state.json") + " " + extra);
}

// Five gold buy the 24-hour boost on the first result screen; the next game, started on the same data,
// restores the boost, so its result screen doubles the run twice: for the boost and as every screen does.
TEST(E2EBoost, GoldBoostBoughtOnTheResultScreenDoublesTheNextGamesRunToo) {
    e2e::TempDir d("boost");
    d.write("script.txt", drive_and_click("x2ExpGold"));
    e2e::RunResult r = run(d, "--pref HARD_CURRENCY_1155=float:5 --clock 2024-03-05T18:00:00");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    nlohmann::json j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    ASSERT_TRUE(j["prefs"].contains("level_stars0")) << "the first flag was reached";
    EXPECT_EQ(count_lines_starting(j, "Buy"), 1) << r.output;
    EXPECT_EQ(j["prefs"]["HARD_CURRENCY_1155"]["value"], 0);
    ASSERT_TRUE(j["prefs"].contains("x2ExpGoldTimer")) << j["prefs"].dump();
    const std::string start = j["prefs"]["x2ExpGoldTimer"]["value"].get<std::string>();
    // Bought within the run's 45 seconds, stored in UTC to whole seconds.
    EXPECT_EQ(start.substr(0, 15), "03/05/2024 18:0") << start;
    EXPECT_EQ(start.size(), 19u) << start;
    EXPECT_EQ(count_lines_starting(j, "x2Exp: "), 2) << "the standing doubling and the bought boost";

    // An hour later; the star is taken back so that the first flag ends this run too.
    d.write("script.txt", "at 0 press Right\n");
    r = run(d, "--pref level_stars0=int:0 --clock 2024-03-05T19:00:00");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(count_lines_starting(j, "Timer init: x2ExpGold False"), 1);
    EXPECT_EQ(count_lines_starting(j, "x2ExpGold timer end"), 0);
    EXPECT_EQ(count_lines_starting(j, "_________________ game_over _ success"), 1) << r.output;
    EXPECT_EQ(count_lines_starting(j, "x2Exp: "), 2) << "the restored boost and the standing doubling";
    EXPECT_EQ(j["prefs"]["x2ExpGoldTimer"]["value"], start) << "a running boost keeps its start";
}

// The video boost through the desktop's simulated video: watched to the end, it starts the ten minutes and
// doubles the run once more.
TEST(E2EBoost, WatchedBoostVideoStartsTheTenMinutes) {
    e2e::TempDir d("boost-video");
    d.write("settings.json", "{\"video_availability\": \"available\", \"video_seconds\": 5}");
    d.write("script.txt", drive_and_click("x2ExpAds"));
    e2e::RunResult r = run(d, "--clock 2024-03-05T18:00:00");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    nlohmann::json j = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(count_lines_starting(j, "!!! Rewarded video watched: ExpMultiplier"), 1) << r.output;
    EXPECT_EQ(count_lines_starting(j, "onRewardedShown"), 1);
    EXPECT_EQ(count_lines_starting(j, "Timer init: x2ExpAds True"), 1);
    EXPECT_EQ(count_lines_starting(j, "x2Exp: "), 2) << "the standing doubling and the watched boost";
    ASSERT_TRUE(j["prefs"].contains("x2ExpAdsTimer")) << j["prefs"].dump();
    EXPECT_EQ(j["prefs"]["x2ExpAdsTimer"]["value"].get<std::string>().substr(0, 15), "03/05/2024 18:0");
    EXPECT_FALSE(j["prefs"].contains("x2ExpGoldTimer"));
}

}  // namespace
