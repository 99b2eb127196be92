#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2E.h"

namespace {

// Quitting a race at 18:00 on the command-line clock, the race started alone or reached from the home
// screen through the garage: the reminder starts once (a later scene's copy removes itself) and, after
// its quit line, prepares the reminder for midnight, six hours minus the seconds played.
TEST(E2EReminder, QuittingARacePreparesTheMidnightReminder) {
    struct Case {
        const char* what;
        const char* scene;
        const char* script;
    } cases[] = {
        {"race alone", "Level0-1", "at 3 quit\n"},
        {"from home", "Home", "at 0.5 click item_garage\nat 1 click play_btn\nat 4 quit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::Session s;
        const e2e::Run r =
            s.returning_player().scene(c.scene).clock("2024-03-05T18:00:00").script(c.script).run();
        ASSERT_EQ(r.exit_code, 0) << r.output;
        ASSERT_TRUE(r.wrote_state());
        EXPECT_EQ(r.scene().rfind("Level0", 0), 0u) << "quit during the race";
        const std::vector<std::string> log = r.log();
        EXPECT_EQ(std::count(log.begin(), log.end(), "ctrNotificationClass start"), 1);

        size_t quit = 0;
        while (quit < log.size() && log[quit] != "ctrNotificationClass OnApplicationQuit") ++quit;
        ASSERT_LT(quit + 3, log.size()) << r.output;
        EXPECT_EQ(log[quit + 1], "sendNotifers");
        EXPECT_EQ(log[quit + 2], "cancelAllNotifications");
        const std::string& reminder = log[quit + 3];
        ASSERT_EQ(reminder.rfind("1: : 05:59:5", 0), 0u) << reminder;
        // The delay and the seconds played add up to the six hours to midnight.
        const double played = r.time();
        int seconds_left = std::stoi(reminder.substr(std::string("1: : 05:59:").size(), 2));
        EXPECT_NEAR(60 - seconds_left, played, 1.0) << reminder;
    }
}

}  // namespace
