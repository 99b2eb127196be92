/*
 * Fixes the behaviour of the scriptable fakes that stand in for the real services. Calls go
 * through the Services registry, as game code makes them, while the script and the records are
 * reached through the pointers in the fixture. Calls are recorded at once, but callbacks are
 * queued and run on a later frame, so tests step before checking them. Installing services again
 * replaces the fakes and drops their queued notices.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAttribution.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ServicesFakes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Installs a new set after the base set-up, which keeps pointers to the very instances the
        // registry will serve.
        fakes = Services::install_fakes();
    }
    // The ad listener that writes each notice as a word.
    RewardedVideoListener recording_listener() {
        RewardedVideoListener l;
        // The precache flag becomes part of the word, so the two kinds of load can be told apart
        // in the list.
        l.on_loaded = [this](bool pre) { notices.push_back(pre ? "loaded(precache)" : "loaded"); };
        l.on_failed_to_load = [this] { notices.push_back("failed_to_load"); };
        l.on_show_failed = [this] { notices.push_back("show_failed"); };
        l.on_shown = [this] { notices.push_back("shown"); };
        l.on_finished = [this](double amount, const std::string& name) {
            // The cast drops the fraction, so an amount of 1.0 reads "finished(1,reward)";
            // std::to_string on the double would give 1.000000.
            notices.push_back("finished(" + std::to_string(static_cast<int>(amount)) + "," + name + ")");
        };
        l.on_closed = [this](bool finished) {
            notices.push_back(finished ? "closed(true)" : "closed(false)");
        };
        l.on_expired = [this] { notices.push_back("expired"); };
        l.on_clicked = [this] { notices.push_back("clicked"); };
        return l;
    }
    // Pointers to objects held by the registry, not owned here. After another install_fakes() or
    // install_desktop() they must no longer be dereferenced.
    FakeServices fakes;
    std::vector<std::string> notices;
};

TEST_F(ServicesFakes, RegistryServesTheInstalledFakes) {
    // Addresses are compared, not contents: a record read through fakes is valid evidence only if
    // the registry serves the same object.
    EXPECT_EQ(&Services::analytics(), fakes.analytics);
    EXPECT_EQ(&Services::social(), fakes.social);
    EXPECT_EQ(&Services::ads(), fakes.ads);
    EXPECT_EQ(&Services::attribution(), fakes.attribution);
    EXPECT_EQ(&Services::share_sheet(), fakes.share_sheet);
    EXPECT_EQ(Services::fakes().ads, fakes.ads);
    Services::install_desktop();
    // Once the desktop services are in, fakes() hands out null, so code that scripts a fake has to
    // install the fakes first.
    EXPECT_EQ(Services::fakes().ads, nullptr);
}

TEST_F(ServicesFakes, AnalyticsAttributionAndShareSheetRecordEveryCall) {
    Services::analytics().custom_event("shop", {{"message", "ex_2_False"}});
    Services::analytics().custom_event("play", {});
    // No step is needed here, because the record is made inside the call; only callbacks wait for
    // a frame.
    ASSERT_EQ(fakes.analytics->events.size(), 2u);
    EXPECT_EQ(fakes.analytics->events[0].name, "shop");
    EXPECT_EQ(fakes.analytics->events[0].parameters, (EventParameters{{"message", "ex_2_False"}}));
    EXPECT_EQ(fakes.analytics->count("play"), 1);

    Services::attribution().track_ad_view("REWARDED_VIDEO");
    AttributionConfig cfg;
    cfg.app_token = "tok";
    cfg.verbose_log = true;
    Services::attribution().start(cfg);
    ASSERT_EQ(fakes.attribution->events.size(), 1u);
    // The same event name and parameter that the desktop service logs for track_ad_view, so a test
    // against the fake sees what would be sent.
    EXPECT_EQ(fakes.attribution->events[0].name, "af_ad_view");
    EXPECT_EQ(fakes.attribution->events[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"af_adrev_ad_type", "REWARDED_VIDEO"}}));
    ASSERT_EQ(fakes.attribution->starts.size(), 1u);
    EXPECT_EQ(fakes.attribution->starts[0].app_token, "tok");
    EXPECT_TRUE(Services::attribution().is_started());

    ShareRequest req;
    req.add_file("/data/screenshotSquare.png")
        .set_subject("Bracken Rush")
        .set_text("\nlink\nPLAY IT! #brackenrush\n");
    req.set_title("Share via...");
    Services::share_sheet().open(req);
    ASSERT_EQ(fakes.share_sheet->opened.size(), 1u);
    EXPECT_EQ(fakes.share_sheet->opened[0].file_path, "/data/screenshotSquare.png");
    EXPECT_EQ(fakes.share_sheet->opened[0].text, "\nlink\nPLAY IT! #brackenrush\n");
    EXPECT_EQ(fakes.share_sheet->opened[0].title, "Share via...");
}

TEST_F(ServicesFakes, SocialNoticesArriveOnALaterFrameAndFollowTheScript) {
    auto& social = *fakes.social;
    // With this off, init() does not complete by itself. The three frames below show that nothing
    // is queued until complete_init() is called.
    social.initialize_on_init = false;
    int inits = 0;
    std::vector<bool> hide;
    Services::social().init([&] { ++inits; }, [&](bool shown) { hide.push_back(shown); });
    step(3);
    EXPECT_EQ(inits, 0);
    EXPECT_FALSE(Services::social().is_initialized());

    social.complete_init();
    EXPECT_EQ(inits, 0) << "a notice never runs inside the call that posts it";
    step();
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(Services::social().is_initialized());

    social.play_hide_game(false);
    social.play_hide_game(true);
    step();
    // Both notices were posted in the same frame; they run in one step, in posting order.
    EXPECT_EQ(hide, (std::vector<bool>{false, true}));

    // Logins: cancelled by default, then a scripted success.
    std::vector<bool> login_cancelled;
    auto on_login = [&](const SocialLoginResult& r) { login_cancelled.push_back(r.cancelled); };
    Services::social().log_in_with_read_permissions({"public_profile", "email", "user_friends"}, on_login);
    step();
    EXPECT_FALSE(Services::social().is_logged_in());
    EXPECT_EQ(Services::social().user_id(), "");
    // A value-initialised result is not cancelled, so it scripts a success. The user id and
    // permissions set next become visible when that result is delivered.
    social.login_result = {};
    social.login_user_id = "10203";
    social.login_permissions = {"public_profile", "email"};
    Services::social().log_in_with_read_permissions({"public_profile"}, on_login);
    // The login state changes together with the notice, not with the request, so the user still
    // counts as logged out until the step.
    EXPECT_FALSE(Services::social().is_logged_in());
    step();
    EXPECT_EQ(login_cancelled, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Services::social().is_logged_in());
    EXPECT_EQ(Services::social().user_id(), "10203");
    // The granted list comes from login_permissions and not from the request: this login asked for
    // one permission and is granted two.
    EXPECT_EQ(Services::social().granted_permissions(),
              (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(social.login_requests[0],
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));

    social.share_result.post_id = "p-1";
    std::string post;
    Services::social().share_link("https://x.test/play", "", "", "",
                                  [&](const SocialShareResult& r) { post = r.post_id; });
    step();
    EXPECT_EQ(post, "p-1");
    EXPECT_EQ(social.shared_links, (std::vector<std::string>{"https://x.test/play"}));

    Services::social().activate_app();
    Services::social().log_app_event(
        "Race",
        {{"Map", std::int64_t{2}}, {"Distance", std::int64_t{120}}, {"Reason", std::string("Complete")}});
    ASSERT_EQ(social.app_events.size(), 1u);
    const auto& params = social.app_events[0].parameters;
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].key, "Map");
    EXPECT_TRUE(params[0].is_number());
    // value_text() gives numbers as text too, so is_number() is what separates 120 from a string
    // "120".
    EXPECT_EQ(params[1].value_text(), "120");
    EXPECT_FALSE(params[2].is_number());
    EXPECT_EQ(params[2].value_text(), "Complete");
    // Only calls made through the service interface are listed. complete_init() and
    // play_hide_game(), which drive the script, leave no entry.
    EXPECT_EQ(social.calls, (std::vector<std::string>{"init", "log_in", "log_in", "share_link",
                                                      "activate_app", "app_event"}));
}

TEST_F(ServicesFakes, FailedSocialInitStillSendsTheNotice) {
    fakes.social->init_succeeds = false;
    bool notified = false;
    Services::social().init([&] { notified = true; }, nullptr);
    step();
    // The callback means that initialising has ended, not that it worked, so callers have to ask
    // is_initialized() afterwards.
    EXPECT_TRUE(notified);
    EXPECT_FALSE(Services::social().is_initialized());
}

TEST_F(ServicesFakes, AdsPlayScriptedShowsInTheNetworksOrder) {
    auto& ads = *fakes.ads;
    Services::ads().set_rewarded_video_listener(recording_listener());
    EXPECT_FALSE(Services::ads().is_rewarded_video_available()) << "nothing is loaded before initialising";
    Services::ads().initialize("key-1");
    EXPECT_EQ(ads.initialized_with, (std::vector<std::string>{"key-1"}));
    // Unlike the desktop service, the fake has a video ready without a step. It also posts no
    // "loaded", as the exact list after the first show confirms.
    EXPECT_TRUE(Services::ads().is_rewarded_video_available());

    ads.on_show = FakeAds::ShowOutcome::Finish;
    Services::ads().show_rewarded_video("DefaultRewardedVideo");
    step();
    EXPECT_EQ(notices, (std::vector<std::string>{"shown", "finished(1,reward)", "closed(true)"}));
    EXPECT_FALSE(Services::ads().is_showing());

    notices.clear();
    ads.on_show = FakeAds::ShowOutcome::CloseEarly;
    Services::ads().show_rewarded_video();
    step();
    EXPECT_EQ(notices, (std::vector<std::string>{"shown", "closed(false)"}));

    notices.clear();
    ads.on_show = FakeAds::ShowOutcome::Manual;
    Services::ads().show_rewarded_video();
    // Manual posts nothing by itself. The video stays up for as many frames as the test likes,
    // until play_closed() ends it.
    step(5);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(Services::ads().is_showing());
    EXPECT_FALSE(Services::ads().is_rewarded_video_available()) << "one video at a time";
    ads.play_loaded();
    ads.play_loaded(true);
    ads.play_clicked();
    ads.play_closed(false);
    step();
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded", "loaded(precache)", "clicked", "closed(false)"}));
    EXPECT_FALSE(Services::ads().is_showing());

    notices.clear();
    ads.available = false;
    Services::ads().show_rewarded_video();
    step();
    EXPECT_EQ(notices, (std::vector<std::string>{"show_failed"}));
    // Finish, CloseEarly, Manual and the unavailable attempt make four. A show that fails is
    // recorded as well.
    EXPECT_EQ(ads.shows.size(), 4u);
    EXPECT_EQ(ads.shows[0], "DefaultRewardedVideo");
}

TEST_F(ServicesFakes, AdvertisingIdentifierAnswersWithTheScriptedValueOnALaterFrame) {
    // The values are the identifier, the tracking flag and the error text, in that order.
    fakes.ads->advertising_id = {"38400000-8cf0-11bd-b23e-10b96e40000d", true, ""};
    std::optional<AdvertisingIdResult> answer;
    Services::ads().request_advertising_identifier([&](const AdvertisingIdResult& r) { answer = r; });
    EXPECT_FALSE(answer);
    step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(answer->tracking_enabled);
    EXPECT_EQ(fakes.ads->advertising_id_requests, 1);
}

TEST_F(ServicesFakes, ReplacingAServiceDropsItsQueuedNotices) {
    Services::ads().set_rewarded_video_listener(recording_listener());
    fakes.ads->play_loaded();
    fakes.social->complete_init();
    Services::install_fakes();  // the old fakes are gone; their notices must not run
    step(2);
    EXPECT_TRUE(notices.empty());
    // An empty list of notices could also mean that they are still waiting. The pending count of
    // zero shows that they were discarded.
    EXPECT_EQ(Services::pending_notices(), 0u);
}

TEST_F(ServicesFakes, ANoticePostedWhileNoticesRunWaitsForTheNextFrame) {
    int loaded = 0;
    RewardedVideoListener l;
    l.on_loaded = [&](bool) {
        // Posts from inside the running notice. If the queue were drained until empty, the first
        // step would already count to 3; instead each frame runs one and leaves the next, giving
        // 1, 2, 3.
        if (++loaded < 3) fakes.ads->play_loaded();
    };
    Services::ads().set_rewarded_video_listener(l);
    fakes.ads->play_loaded();
    step();
    EXPECT_EQ(loaded, 1);
    step();
    EXPECT_EQ(loaded, 2);
    // One frame would be enough for the third notice. The other two show that the chain has ended,
    // since the handler stops posting at 3.
    step(3);
    EXPECT_EQ(loaded, 3);
}

}  // namespace
