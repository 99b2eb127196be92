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

namespace prefs = game::prefs;

e2e::Run run_crash(e2e::Session& s, const std::string& availability, double seconds) {
    return s
        .settings("{\"video_availability\": \"" + availability +
                  "\", \"video_seconds\": 5, \"ad_app_key\": \"" + kAdKey + "\"}")
        .scene(kCrashScene)
        .seconds(seconds)
        .script(kContinueByVideo)
        .run();
}

// A crash, a continue by video watched to the end, and the run goes on to the first flag.
TEST(E2EAds, CrashThenContinueByVideoAndTheRunGoesOn) {
    e2e::Session s;
    const e2e::Run r = run_crash(s, "available", 50);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());

    const int asked = r.find_line("continue button clicked for video. purpose = continue");
    ASSERT_GE(asked, 0) << r.output;
    const int watched = r.find_line("!!! Rewarded video watched: Continue", asked);
    ASSERT_GT(watched, asked) << r.output;
    const int paid = r.find_line("continue_GUI_popup.AdsHandler_OnRewardedVideoWatched()", watched);
    ASSERT_GT(paid, watched);
    EXPECT_GT(r.find_line("PlayContinueLogic()", paid), paid);
    EXPECT_EQ(r.find_line("StartDead()"), -1) << "the run was not ended";
    EXPECT_EQ(r.pref(prefs::video_purpose), 2);

    // The run went on: the car reached the first flag after the continue.
    ASSERT_TRUE(r.has_pref(prefs::level_stars(0))) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::level_stars(0)), 1);
    EXPECT_EQ(r.pref(prefs::count_play_finish), 1);

    // The ad key is a secret of the build: neither the log file nor the output carries it.
    const std::string key = kAdKey;
    std::ifstream log_file(s.dir.file("log.txt"));
    std::stringstream all;
    all << log_file.rdbuf();
    EXPECT_EQ(all.str().find(key), std::string::npos);
    EXPECT_EQ(r.output.find(key), std::string::npos);
}

// A video that the network fails to show does not leave the race frozen: it counts as closed early,
// so the offer ends the run with its failure ending.
TEST(E2EAds, VideoThatFailsToShowEndsTheOfferInsteadOfFreezingTheGame) {
    e2e::Session s;
    const e2e::Run r = run_crash(s, "fails", 20);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());

    const int asked = r.find_line("continue button clicked for video. purpose = continue");
    ASSERT_GE(asked, 0) << r.output;
    const int canceled = r.find_line("!!! Rewarded video canceled", asked);
    ASSERT_GT(canceled, asked) << r.output;
    const int ended = r.find_line("continue_GUI_popup.AdsHandler_OnRewardedVideoCanceled()", canceled);
    ASSERT_GT(ended, canceled);
    EXPECT_GT(r.find_line("StartDead()", ended), ended);
    EXPECT_EQ(r.find_line("!!! Rewarded video watched"), -1);
    EXPECT_EQ(r.find_line("PlayContinueLogic()"), -1);
    // The driver-down ending runs on game time, so it only arrives when time runs again.
    EXPECT_GE(r.find_line("game_over _ failed"), 0) << r.output;
}

}  // namespace
