#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2E.h"

namespace {

// The links the run opened, in order.
std::vector<std::string> opened_links(const nlohmann::json& state) {
    std::vector<std::string> out;
    const std::string mark = "open url ";
    for (const auto& l : state["log"]) {
        const std::string line = l.get<std::string>();
        if (line.rfind(mark, 0) == 0) out.push_back(line.substr(mark.size()));
    }
    return out;
}

class E2ESettings : public ::testing::Test {
protected:
    // One headless run on the home screen with the first-visit popups already seen.
    nlohmann::json run(const std::string& name, const std::string& script, double seconds) {
        d.write(name + ".txt", script);
        const std::string seeded = " --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'";
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() + seeded +
                               " --scene Home --seconds " + std::to_string(seconds) + " --script " +
                               d.file(name + ".txt") + " --state-out " + d.file(name + ".json"));
        EXPECT_EQ(r.exit_code, 0) << r.output;
        auto state = e2e::read_json(d.file(name + ".json"));
        EXPECT_FALSE(state.is_discarded()) << r.output;
        return state;
    }

    e2e::TempDir d{"settings"};
};

// Open settings, turn the sound off, then take the video-channel task: the channel opens and 3000 coins
// are paid. The same clicks on the next launch open the channel again and pay nothing more.
TEST_F(E2ESettings, TheVideoChannelTaskPaysOnceAcrossLaunches) {
    const std::string clicks =
        "at 1 click settings_btn\n"
        "at 1.8 click sound_btn\n"
        "at 2.2 click youtube_btn\n"
        "at 3 click accept_btn\n";
    auto first = run("first", clicks, 4);
    const auto& prefs = first["prefs"];
    EXPECT_EQ(prefs["EngineVolume"]["value"], 0.0);
    EXPECT_EQ(prefs["SOFT_CURRENCY_1144"]["value"], "3000");
    EXPECT_EQ(prefs["Subscribe youtube channelsocial_mark"]["value"], 1);
    const auto links = opened_links(first);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find("/channel/"), std::string::npos) << links[0];

    auto second = run("second", clicks, 4);
    EXPECT_EQ(second["prefs"]["SOFT_CURRENCY_1144"]["value"], "3000");
    EXPECT_EQ(second["prefs"]["EngineVolume"]["value"], 1.0) << "the switch flipped back on";
    EXPECT_EQ(opened_links(second), links);
}

// The clicks that earn coins and a task mark, then press RESET.
const std::string kEarnThenReset =
    "at 1 click settings_btn\n"
    "at 1.8 click music_btn\n"
    "at 2.2 click youtube_btn\n"
    "at 3 click accept_btn\n"
    "at 4 click ok_btn\n"
    "at 6 click reset_btn\n";

// RESET only asks: left unanswered, or answered NO, the store keeps everything and the game stays where it
// was.
TEST_F(E2ESettings, ResetAsksFirstAndAnUnansweredOrDeclinedQuestionDeletesNothing) {
    for (const std::string answer : {"", "at 7 click no_btn\n"}) {
        auto state = run("reset_no", kEarnThenReset + answer, 8);
        const auto& prefs = state["prefs"];
        EXPECT_EQ(prefs["SOFT_CURRENCY_1144"]["value"], "3000") << answer;
        EXPECT_EQ(prefs["Subscribe youtube channelsocial_mark"]["value"], 1) << answer;
        EXPECT_EQ(prefs["tutorial show"]["value"], 1) << answer;
    }
}

// Reset on YES wipes the store and reloads home, which unlocks the first map and car and writes both
// switches again; the coins and the task's mark are gone.
TEST_F(E2ESettings, ResetStartsOverOnTheHomeScreen) {
    auto state = run("reset", kEarnThenReset + "at 7 click accept_btn\n", 8);
    EXPECT_EQ(state["scene"], "Home");
    const auto& prefs = state["prefs"];
    EXPECT_FALSE(prefs.contains("SOFT_CURRENCY_1144"));
    EXPECT_FALSE(prefs.contains("Subscribe youtube channelsocial_mark"));
    EXPECT_FALSE(prefs.contains("tutorial show"));
    for (const char* key : {"EngineVolume", "MusicVolume"}) EXPECT_EQ(prefs[key]["value"], 1.0) << key;
    for (const char* key : {"Level0", "Car0"}) EXPECT_EQ(prefs[key]["value"], 1) << key;
}

}  // namespace
