#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// The links the run opened, in order.
std::vector<std::string> opened_links(const e2e::Run& r) {
    std::vector<std::string> out;
    const std::string mark = "open url ";
    for (const std::string& line : r.log())
        if (line.rfind(mark, 0) == 0) out.push_back(line.substr(mark.size()));
    return out;
}

class E2ESettings : public ::testing::Test {
protected:
    // One headless run on the home screen with the first-visit popups already seen.
    e2e::Run run(const std::string& script, double seconds) {
        e2e::Run r = s.returning_player().scene("Home").seconds(seconds).script(script).run();
        EXPECT_EQ(r.exit_code, 0) << r.output;
        EXPECT_TRUE(r.wrote_state()) << r.output;
        return r;
    }

    e2e::Session s;
    const prefs::made_key<int> channel_task = prefs::social_mark("Subscribe youtube channel");
};

// Open settings, turn the sound off, then take the video-channel task: the channel opens and 3000 coins
// are paid. The same clicks on the next launch open the channel again and pay nothing more.
TEST_F(E2ESettings, TheVideoChannelTaskPaysOnceAcrossLaunches) {
    const std::string clicks =
        "at 1 click settings_btn\n"
        "at 1.8 click sound_btn\n"
        "at 2.2 click youtube_btn\n"
        "at 3 click accept_btn\n";
    const e2e::Run first = run(clicks, 4);
    EXPECT_EQ(first.pref(prefs::engine_volume), 0.0);
    EXPECT_EQ(first.pref(prefs::soft_currency), "3000");
    EXPECT_EQ(first.pref(channel_task), 1);
    const auto links = opened_links(first);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find("/channel/"), std::string::npos) << links[0];

    const e2e::Run second = run(clicks, 4);
    EXPECT_EQ(second.pref(prefs::soft_currency), "3000");
    EXPECT_EQ(second.pref(prefs::engine_volume), 1.0) << "the switch flipped back on";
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
        const e2e::Run r = run(kEarnThenReset + answer, 8);
        EXPECT_EQ(r.pref(prefs::soft_currency), "3000") << answer;
        EXPECT_EQ(r.pref(channel_task), 1) << answer;
        EXPECT_EQ(r.pref(prefs::tutorial_show), 1) << answer;
    }
}

// Reset on YES wipes the store and reloads home, which unlocks the first map and car and writes both
// switches again; the coins and the task's mark are gone.
TEST_F(E2ESettings, ResetStartsOverOnTheHomeScreen) {
    const e2e::Run r = run(kEarnThenReset + "at 7 click accept_btn\n", 8);
    EXPECT_EQ(r.scene(), "Home");
    EXPECT_FALSE(r.has_pref(prefs::soft_currency));
    EXPECT_FALSE(r.has_pref(channel_task));
    EXPECT_FALSE(r.has_pref(prefs::tutorial_show));
    for (const auto& key : {prefs::engine_volume, prefs::music_volume})
        EXPECT_EQ(r.pref(key), 1.0) << key.name;
    EXPECT_EQ(r.pref(prefs::level_unlocked(0)), 1);
    EXPECT_EQ(r.pref(prefs::car_unlocked(0)), 1);
}

}  // namespace
