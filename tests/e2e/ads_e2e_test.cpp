#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "E2E.h"

namespace {

// The first map, turned over one second into the run so that the driver goes down and the continue
// offer opens (the scene is built as "Level0-1" is).
constexpr const char* kCrashScene = "CrashTest0-1";
// The ad network's application key of these runs, given as a setting.
constexpr const char* kAdKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The offer's video button is pressed twice (the second press lands on the video if the first opened
// it); the gas is held once the five-second video is over.
constexpr const char* kContinueByVideo =
    "at 2.5 click continue_btn\n"
    "at 3.5 click continue_btn\n"
    "at 9 press Right\n";

std::vector<std::string> log_lines(const nlohmann::json& state) {
    std::vector<std::string> out;
    for (const auto& line : state["log"]) out.push_back(line.get<std::string>());
    return out;
}

// Index of the first line holding `text` at or after `from`; -1 when none.
int find_line(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

nlohmann::json run_crash(const e2e::TempDir& d, const std::string& availability, double seconds,
                         e2e::RunResult& r) {
    d.write("settings.json", "{\"video_availability\": \"" + availability +
                                 "\", \"video_seconds\": 5, \"ad_app_key\": \"" + kAdKey + "\"}");
    d.write("script.txt", kContinueByVideo);
    r = e2e::run_game("--headless --data-dir " + d.path.string() + " --scene " + kCrashScene + " --seconds " +
                      std::to_string(seconds) + " --script " + d.file("script.txt") + " --state-out " +
                      d.file("state.json"));
    return e2e::read_json(d.file("state.json"));
}

// A crash, a continue by video watched to the end, and the run goes on to the first flag.
TEST(E2EAds, CrashThenContinueByVideoAndTheRunGoesOn) {
    e2e::TempDir d("ads-continue");
    e2e::RunResult r;
    nlohmann::json j = run_crash(d, "available", 50, r);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_FALSE(j.is_discarded());
    const std::vector<std::string> lines = log_lines(j);

    const int asked = find_line(lines, "continue button clicked for video. purpose = continue");
    ASSERT_GE(asked, 0) << r.output;
    const int watched = find_line(lines, "!!! Rewarded video watched: Continue", asked);
    ASSERT_GT(watched, asked) << r.output;
    const int paid = find_line(lines, "continue_GUI_popup.AdsHandler_OnRewardedVideoWatched()", watched);
    ASSERT_GT(paid, watched);
    EXPECT_GT(find_line(lines, "PlayContinueLogic()", paid), paid);
    EXPECT_EQ(find_line(lines, "StartDead()"), -1) << "the run was not ended";
    EXPECT_EQ(j["prefs"]["VideoPurpose"]["value"], 2);

    // The run went on: the car reached the first flag after the continue.
    ASSERT_TRUE(j["prefs"].contains("level_stars0")) << j["prefs"].dump();
    EXPECT_EQ(j["prefs"]["level_stars0"]["value"], 1);
    EXPECT_EQ(j["prefs"]["count_play_finish PLAY"]["value"], 1);

    // The ad key is a secret of the build: neither the log file nor the output carries it.
    const std::string key = kAdKey;
    std::ifstream log_file(d.file("log.txt"));
    std::stringstream all;
    all << log_file.rdbuf();
    EXPECT_EQ(all.str().find(key), std::string::npos);
    EXPECT_EQ(r.output.find(key), std::string::npos);
}

// A video that the network fails to show does not leave the race frozen: it counts as closed early,
// so the offer ends the run with its failure ending.
TEST(E2EAds, VideoThatFailsToShowEndsTheOfferInsteadOfFreezingTheGame) {
    e2e::TempDir d("ads-fails");
    e2e::RunResult r;
    nlohmann::json j = run_crash(d, "fails", 20, r);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_FALSE(j.is_discarded());
    const std::vector<std::string> lines = log_lines(j);

    const int asked = find_line(lines, "continue button clicked for video. purpose = continue");
    ASSERT_GE(asked, 0) << r.output;
    const int canceled = find_line(lines, "!!! Rewarded video canceled", asked);
    ASSERT_GT(canceled, asked) << r.output;
    const int ended = find_line(lines, "continue_GUI_popup.AdsHandler_OnRewardedVideoCanceled()", canceled);
    ASSERT_GT(ended, canceled);
    EXPECT_GT(find_line(lines, "StartDead()", ended), ended);
    EXPECT_EQ(find_line(lines, "!!! Rewarded video watched"), -1);
    EXPECT_EQ(find_line(lines, "PlayContinueLogic()"), -1);
    // The driver-down ending runs on game time, so it only arrives when time runs again.
    EXPECT_GE(find_line(lines, "game_over _ failed"), 0) << r.output;
}

}  // namespace
