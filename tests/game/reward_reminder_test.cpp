/*
 * Checks when the notification manager prepares its midnight reminder, by comparing the log lines
 * it writes. Each test fixes the clock, sends the engine a focus, pause or quit notice and
 * compares the log, mostly as a complete list, so an extra or reordered line fails too. The last
 * part of the reminder line is the time left until the next local midnight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/rewards/NotificationManager.h"
#include "support/EngineFixture.h"

using engine::DateTime;
using engine::GameObject;

namespace {

class MidnightReminder : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        engine::Clock::set_fixed(DateTime::from_parts(2024, 3, 5, 18, 0, 0));
    }
    // The fixed time is global state, so the real clock is restored for the tests that follow.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Clock::reset();
    }
    // Places the reminder, lets it start and forgets what that logged.
    void start_reminder() {
        content::place_notification_manager();
        step();
        engine::Log::clear();
    }
    static std::vector<std::string> log() { return engine::Log::lines(); }
};

TEST_F(MidnightReminder, StartsOnceAndCancelsEarlierReminders) {
    // Places the manager by hand because start_reminder() would clear the very lines checked here.
    content::place_notification_manager();
    step();
    EXPECT_EQ(log(), (std::vector<std::string>{"ctrNotificationClass start", "cancelAllNotifications"}));
    ASSERT_NE(game::NotificationManager::instance.get(), nullptr);
}

TEST_F(MidnightReminder, LosingFocusPreparesTheReminderForTheNextLocalMidnight) {
    // Each line holds midnight minus the local time: 24:00:00 - 18:00:00 = 06:00:00. Exactly at
    // midnight the next one counts, a full day away, written 1.00:00:00. Fractions of a second are
    // kept.
    struct Case {
        DateTime local;
        const char* line;
    } cases[] = {
        {DateTime::from_parts(2024, 3, 5, 18, 0, 0), "1: : 06:00:00"},
        {DateTime::from_parts(2024, 3, 5, 23, 59, 59, 500), "1: : 00:00:00.5000000"},
        {DateTime::from_parts(2024, 3, 6, 0, 0, 0), "1: : 1.00:00:00"},
        {DateTime::from_parts(2024, 12, 31, 21, 30, 15), "1: : 02:29:45"},  // across the new year
    };
    start_reminder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Clock::set_fixed(c.local);
        // Cleared for each case, since the comparison covers the whole log.
        engine::Log::clear();
        eng->notify_focus(false);
        EXPECT_EQ(log(), (std::vector<std::string>{"ctrNotificationClass OnFocus: False", "sendNotifers",
                                                   "cancelAllNotifications", c.line}));
    }
}

TEST_F(MidnightReminder, RegainingFocusOrPausingOnlyLogsTheNotice) {
    start_reminder();
    eng->notify_focus(true);
    eng->notify_pause(true);
    eng->notify_pause(false);
    // The exact list also proves that no "sendNotifers" line was written.
    EXPECT_EQ(log(), (std::vector<std::string>{"ctrNotificationClass OnFocus: True",
                                               "ctrNotificationClass OnPause: True",
                                               "ctrNotificationClass OnPause: False"}));
}

TEST_F(MidnightReminder, QuittingPreparesTheReminderAfterTheQuitLine) {
    start_reminder();
    // From 22:15:30 to midnight leaves 01:44:30.
    engine::Clock::set_fixed(DateTime::from_parts(2024, 3, 5, 22, 15, 30));
    eng->notify_quit();
    EXPECT_EQ(log(), (std::vector<std::string>{"ctrNotificationClass OnApplicationQuit", "sendNotifers",
                                               "cancelAllNotifications", "1: : 01:44:30"}));
}

TEST_F(MidnightReminder, ALaterSceneCopyRemovesItselfSilently) {
    engine::Engine::register_scene("ReminderScene", [] { content::place_notification_manager(); });
    ASSERT_TRUE(eng->load_scene_now("ReminderScene"));
    step();
    game::NotificationManager* first = game::NotificationManager::instance.get();
    ASSERT_NE(first, nullptr);

    // The same scene is loaded again to place a second manager. The log is cleared before the
    // frames run, so a start line from the copy would be counted below.
    eng->load_scene("ReminderScene");
    engine::Log::clear();
    step(2);
    eng->notify_focus(false);
    // Only the kept manager answers; the copy's object is gone.
    EXPECT_EQ(game::NotificationManager::instance.get(), first);
    EXPECT_EQ(engine::Log::count("ctrNotificationClass start"), 0);
    EXPECT_EQ(engine::Log::count("sendNotifers"), 1);
    EXPECT_EQ(engine::find_objects_of_type<game::NotificationManager>().size(), 1u);
    // Scene registrations are made on the engine class, so this one is taken back by hand.
    engine::Engine::unregister_scene("ReminderScene");
}

}  // namespace
