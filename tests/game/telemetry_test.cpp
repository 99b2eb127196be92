/*
 * Runs the Facebook controller, the analytics helper and the attribution calls against fake
 * services, and checks what arrives there, what is logged and what is stored. A test usually
 * places a controller, steps a few frames so its startup work happens, then reads the fakes, the
 * log and the preferences. Events sent too early wait in a queue held by the controller's statics,
 * not by an instance, so the fixture resets those statics around each test. The fakes have to be
 * installed before a controller is placed, since its startup already sends events and starts
 * attribution.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAttribution.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"
#include "game/core/pref_keys.h"
#include "support/EngineFixture.h"

using engine::Log;
using engine::Preferences;
using game::FacebookController;

namespace {

namespace prefs = game::prefs;

class TelemetryTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Installed once the engine is up and before a test body can place a controller, so
        // startup traffic lands in these fakes.
        fakes = engine::Services::install_fakes();
        FacebookController::reset_statics();
    }
    // The engine goes down first, so anything a controller writes to its statics while being torn
    // down is cleared as well and cannot reach the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        FacebookController::reset_statics();
    }
    // Callers step frames before checking results. The pointer is not owning: a second controller
    // removes its own object, so its pointer must not be kept.
    FacebookController* place_controller(const std::string& name = "FacebookController") {
        return engine::GameObject::create(name)->add_component<FacebookController>();
    }
    // Copies the names in order of arrival, so an index here matches the same index in app_events.
    std::vector<std::string> app_event_names() const {
        std::vector<std::string> out;
        for (const auto& e : fakes.social->app_events) out.push_back(e.name);
        return out;
    }
    // Handles used both to steer the services, such as holding back initialization, and to read
    // what they received.
    engine::FakeServices fakes;
};

TEST_F(TelemetryTest, AnalyticsLineAndCustomEvent) {
    struct Case {
        std::string category, action, label, line, message;
    };
    // The message joins action and label with an underscore only when the label is not empty: ""
    // and "5" give "_5", while "True" and "" give "True". The log line keeps both separators
    // regardless, hence the doubled space where the action is empty.
    const Case cases[] = {
        {"shop", std::string("ex_") + std::to_string(2), "False", "_________________ shop _ ex_2 _ False",
         "ex_2_False"},
        {"more_game", "", "", "_________________ more_game _  _ ", ""},
        {"rate", "", "5", "_________________ rate _  _ 5", "_5"},
        {"sound", "True", "", "_________________ sound _ True _ ", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without clearing both, a row could match an earlier row's log line, and the count of one
        // event would fail from the second row on.
        Log::clear();
        fakes.analytics->events.clear();
        game::analytics_v3::log(c.category, c.action, c.label);
        EXPECT_TRUE(Log::contains(c.line));
        ASSERT_EQ(fakes.analytics->events.size(), 1u);
        EXPECT_EQ(fakes.analytics->events[0].name, c.category);
        ASSERT_EQ(fakes.analytics->events[0].parameters.size(), 1u);
        EXPECT_EQ(fakes.analytics->events[0].parameters[0].first, "message");
        EXPECT_EQ(fakes.analytics->events[0].parameters[0].second, c.message);
    }
}

TEST_F(TelemetryTest, EventsBeforeTheControllerAndTheSdkWaitInOrder) {
    // Keeps the SDK unready after the controller starts it, so the test decides when the queue may
    // drain.
    fakes.social->initialize_on_init = false;
    // Sent before any controller exists: kept, not lost.
    FacebookController::sendEvent("CoinsBought", {{"Id", 2}});
    FacebookController::sendEvent("Race", {{"Map", 3}, {"Distance", 120}, {"Reason", "Complete"}});
    EXPECT_EQ(FacebookController::pending_events(), 2u);
    step(2);
    EXPECT_TRUE(fakes.social->app_events.empty());

    place_controller();
    step(10);
    EXPECT_TRUE(fakes.social->app_events.empty());
    // Two events from before the controller plus three cohort events make five.
    EXPECT_EQ(FacebookController::pending_events(), 5u) << "the three cohort draws wait behind";
    // The readable line is written when an event goes out, not when it is queued.
    EXPECT_FALSE(Log::contains("____________CoinsBought:Id_2"));

    // The SDK becomes ready within a frame; an event sent before the waiting ones went out queues behind
    // them.
    fakes.social->set_initialized(true);
    // The SDK is ready here but five events still wait; sending this one directly would put it
    // ahead of them, so it becomes the sixth.
    FacebookController::sendEvent("GoldSpend", {{"Category", "Map"}, {"Item", "Map4"}, {"Count", 12}});
    EXPECT_TRUE(fakes.social->app_events.empty());
    step(1);
    const std::vector<std::string> names = app_event_names();
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "CoinsBought");
    EXPECT_EQ(names[1], "Race");
    // rfind with position 0 tests for a prefix. The digit after it is drawn at random, so only the
    // prefix is compared.
    EXPECT_EQ(names[2].rfind("Test1Cohort", 0), 0u);
    EXPECT_EQ(names[3].rfind("Test2Cohort", 0), 0u);
    EXPECT_EQ(names[4].rfind("Test3Cohort", 0), 0u);
    EXPECT_EQ(names[5], "GoldSpend");
    EXPECT_EQ(FacebookController::pending_events(), 0u);

    const auto& race = fakes.social->app_events[1].parameters;
    ASSERT_EQ(race.size(), 3u);
    EXPECT_EQ(race[0].key, "Map");
    EXPECT_TRUE(race[0].is_number());
    EXPECT_EQ(race[2].key, "Reason");
    EXPECT_FALSE(race[2].is_number());
    EXPECT_TRUE(Log::contains("____________CoinsBought:Id_2"));
    EXPECT_TRUE(Log::contains("____________Race:Map_3:Distance_120:Reason_Complete"));

    // Once ready, an event goes out at once.
    FacebookController::sendEvent("CarBought", {{"Car", "1"}});
    EXPECT_EQ(app_event_names().back(), "CarBought");
}

TEST_F(TelemetryTest, FirstStartDrawsThreeCohortsOnceAndGroupsAreFixed) {
    place_controller();
    step(3);
    std::vector<std::string> cohort_events;
    for (const std::string& n : app_event_names())
        if (n.find("Cohort") != std::string::npos) cohort_events.push_back(n);
    ASSERT_EQ(cohort_events.size(), 3u);
    // The default of -1 lies outside the accepted values, so a cohort that was not stored fails
    // the checks below.
    const int t1 = Preferences::get_int(prefs::test1_cohort.name, -1);
    const int t2 = Preferences::get_int(prefs::test2_cohort.name, -1);
    const int t3 = Preferences::get_int(prefs::test3_cohort.name, -1);
    EXPECT_GE(t1, 0);
    EXPECT_LE(t1, 3);
    EXPECT_TRUE(t2 == 0 || t2 == 1);
    EXPECT_TRUE(t3 == 0 || t3 == 1);
    // The event name carries the stored number: a stored 2 must have sent "Test1Cohort2".
    EXPECT_EQ(cohort_events[0], "Test1Cohort" + std::to_string(t1));
    EXPECT_EQ(cohort_events[1], "Test2Cohort" + std::to_string(t2));
    EXPECT_EQ(cohort_events[2], "Test3Cohort" + std::to_string(t3));
    for (const auto& e : fakes.social->app_events) EXPECT_TRUE(e.parameters.empty());
    // The groups are fixed at 1, 0 and 0 whatever was drawn.
    EXPECT_EQ(FacebookController::userGroup1, 1);
    EXPECT_EQ(FacebookController::userGroup2, 0);
    EXPECT_EQ(FacebookController::userGroup3, 0);
}

// The stored values 3, 1 and 1 each differ from the groups 1, 0 and 0, so a group read from the
// store would show.
TEST_F(TelemetryTest, StoredCohortsSendNothingAndGroupsStayInForce) {
    Preferences::set_int(prefs::test1_cohort.name, 3);
    Preferences::set_int(prefs::test2_cohort.name, 1);
    Preferences::set_int(prefs::test3_cohort.name, 1);
    place_controller();
    step(3);
    EXPECT_TRUE(fakes.social->app_events.empty());
    EXPECT_EQ(FacebookController::userGroup1, 1);
    EXPECT_EQ(FacebookController::userGroup2, 0);
    EXPECT_EQ(FacebookController::userGroup3, 0);
}

TEST_F(TelemetryTest, SecondControllerOnlyPokesTheSdkAndRemovesItself) {
    FacebookController* first = place_controller("first");
    step(3);
    ASSERT_TRUE(fakes.social->is_initialized());
    // Taken after the first controller has started, so the later differences belong to the second
    // one alone.
    const int activations = fakes.social->activations;
    const std::size_t events = fakes.social->app_events.size();
    place_controller("second");
    step(2);
    EXPECT_EQ(FacebookController::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::find("second"), nullptr);
    EXPECT_EQ(fakes.social->activations, activations + 1);
    EXPECT_EQ(fakes.social->app_events.size(), events) << "no second cohort draw";
}

TEST_F(TelemetryTest, ExtraParametersFollowAndADuplicateKeySendsNothing) {
    place_controller();
    step(3);
    // Drops the three cohort events from startup so the counts below cover only this test's sends.
    fakes.social->app_events.clear();
    FacebookController::sendEvent("ExpMultiplier", {{"For", "Gold"}},
                                  FacebookController::Parameters{{"Extra", 1}});
    ASSERT_EQ(fakes.social->app_events.size(), 1u);
    ASSERT_EQ(fakes.social->app_events[0].parameters.size(), 2u);
    EXPECT_EQ(fakes.social->app_events[0].parameters[1].key, "Extra");
    FacebookController::sendEvent("ExpMultiplier", {{"For", "Gold"}},
                                  FacebookController::Parameters{{"For", "Video"}});
    EXPECT_EQ(fakes.social->app_events.size(), 1u);
    // An empty queue shows the event with the repeated key was dropped, not held back for later.
    EXPECT_EQ(FacebookController::pending_events(), 0u);
}

TEST_F(TelemetryTest, AdViewGoesToTheFirstAttributionSdk) {
    // No controller is placed: the static call reaches attribution without one.
    FacebookController::trackAdView("REWARDED_VIDEO");
    ASSERT_EQ(fakes.attribution->events.size(), 1u);
    EXPECT_EQ(fakes.attribution->events[0].name, engine::AttributionService::kAdViewEvent);
    ASSERT_EQ(fakes.attribution->events[0].parameters.size(), 1u);
    EXPECT_EQ(fakes.attribution->events[0].parameters[0].first, engine::AttributionService::kAdTypeParameter);
    EXPECT_EQ(fakes.attribution->events[0].parameters[0].second, "REWARDED_VIDEO");
    bool logged = false;
    // The suffix "=>REWARDED_VIDEO" is 16 characters long. The size check comes before substr
    // because size() - 16 would wrap around on a shorter line and substr would throw.
    for (const std::string& l : Log::lines())
        if (l.rfind("***SendEvent", 0) == 0 && l.size() > 16 && l.substr(l.size() - 16) == "=>REWARDED_VIDEO")
            logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(TelemetryTest, StartStartsAttributionWithoutLoggingTokenOrAdvertisingId) {
    // Set before the controller is placed, because its startup passes the value on to attribution.
    engine::Settings::set(engine::Settings::kAttributionToken, "q7w8e9r0t1y2");
    place_controller();
    step(3);
    ASSERT_EQ(fakes.attribution->starts.size(), 1u);
    const engine::AttributionConfig& c = fakes.attribution->starts[0];
    EXPECT_EQ(c.app_token, "q7w8e9r0t1y2");
    EXPECT_TRUE(c.production);
    EXPECT_TRUE(c.allow_suppress_log_level);
    EXPECT_TRUE(c.verbose_log);
    EXPECT_TRUE(c.send_in_background);
    EXPECT_EQ(FacebookController::VENDOR_IDENTIFIER, engine::Application::device_unique_identifier());
    // Looks through every logged line, so a leak from any part of startup is caught.
    for (const std::string& l : Log::lines()) {
        EXPECT_EQ(l.find("q7w8e9r0t1y2"), std::string::npos) << l;
        EXPECT_NE(l.rfind("advertisingId", 0), 0u) << "outside editor mode: " << l;
    }
    // Settings are shared beyond this test, so the value set above must not stay in force.
    engine::Settings::reload();
}

TEST_F(TelemetryTest, ResumeActivatesTheSdkAgain) {
    place_controller();
    step(3);
    // Startup activates the SDK too, so the test compares against this count: pausing leaves it
    // unchanged and resuming adds one.
    const int activations = fakes.social->activations;
    eng->notify_pause(true);
    step();
    EXPECT_EQ(fakes.social->activations, activations);
    eng->notify_pause(false);
    step();
    EXPECT_EQ(fakes.social->activations, activations + 1);
}

// The advertising identifier's answer reaches the log in editor mode only (the test above checks the
// other side).
TEST_F(TelemetryTest, AdvertisingIdentifierIsLoggedInEditorMode) {
    restart_in_editor();
    // The restart follows SetUp, so the fakes are installed again before the controller is placed,
    // in the same order as there.
    fakes = engine::Services::install_fakes();
    place_controller();
    step(3);
    bool logged = false;
    for (const std::string& l : Log::lines()) logged |= l.rfind("advertisingId", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
