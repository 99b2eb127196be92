/*
 * Runs the social page component against a fake SDK whose answers each test sets beforehand.
 * Waking the page starts the SDK or, if that is already up, just reports activation; login, share
 * and like then go through it. Answers are picked up on later frames, so a step follows each call
 * before the log, the preferences or the label are read. What outlives a test, the platform and
 * the changed settings, is put back in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/services/FakeSocial.h"
#include "engine/ui/Text.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/services/fb.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::fb;

class SocialPageTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The templates must be known before a test places the game controller.
        content::register_popup_templates();
        content::register_flow_templates();
    }
    void TearDown() override {
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        ServicesFixture::TearDown();
        // Throws away the page id and web address that the like test sets, so later tests see the
        // normal settings again.
        engine::Settings::reload();
    }

    // The page component on an object of its own, woken.
    fb* place_page() { return GameObject::create("page")->add_component<fb>(); }
};

TEST_F(SocialPageTest, WakingStartsTheSdkOrReportsActivation) {
    struct Case {
        const char* what;
        bool ready_before, init_succeeds;
        int inits, activations;
        bool failure_line, analytics;
    };
    const Case cases[] = {
        {"already started", true, true, 0, 1, false, false},
        {"starts", false, true, 1, 1, false, true},
        {"fails to start", false, false, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New fakes for every row set the calls and activations back to zero. Their answers must
        // be in place before the page wakes, since waking is what asks for them.
        fakes = engine::Services::install_fakes();
        fakes.social->set_initialized(c.ready_before);
        fakes.social->init_succeeds = c.init_succeeds;
        Log::clear();
        place_page();
        // The first frames let the page ask and the answer come back.
        step(2);
        int inits = 0;
        for (const std::string& call : fakes.social->calls) inits += call == "init" ? 1 : 0;
        EXPECT_EQ(inits, c.inits);
        EXPECT_EQ(fakes.social->activations, c.activations);
        EXPECT_EQ(Log::contains("Failed to Initialize the Facebook SDK"), c.failure_line);
        // The message belongs to a start made by the page itself: an SDK that was already running
        // gives an activation but no message.
        EXPECT_EQ(messages("facebook"), c.analytics ? std::vector<std::string>{"facebook initialized"}
                                                    : std::vector<std::string>{});
    }
}

// The page and the telemetry controller both start the SDK; each hears its own answer.
TEST_F(SocialPageTest, OnTheControllersObjectThePageHearsTheSdkStartBesideTheTelemetry) {
    // With the SDK down, both the page on the controller's object and the telemetry have to ask
    // for a start.
    fakes.social->set_initialized(false);
    content::place_game_controller();
    GameObject::create("FacebookController")->add_component<game::FacebookController>();
    step(2);
    // Exactly one message, although two components heard a successful start.
    EXPECT_EQ(messages("facebook"), std::vector<std::string>{"facebook initialized"});
    EXPECT_EQ(fakes.social->activations, 2) << "one activation from each";
}

TEST_F(SocialPageTest, WhileTheSdkCoversTheGameTimeStandsStill) {
    fakes.social->set_initialized(false);
    place_page();
    step(1);
    // A scale other than 1, so that giving back the old value could be told apart from setting 1.
    engine::Time::set_time_scale(0.5f);
    // The argument says whether the game is visible: false stops time, true lets it run again.
    fakes.social->play_hide_game(false);
    step(1);
    EXPECT_EQ(engine::Time::time_scale(), 0.f);
    fakes.social->play_hide_game(true);
    step(1);
    EXPECT_EQ(engine::Time::time_scale(), 1.f) << "given back: 1, whatever it was before";
}

TEST_F(SocialPageTest, LoginKeepsTheUserIdOnlyWhenGranted) {
    place_page();
    EXPECT_TRUE(fb::is_need_login()) << "a fresh install";

    // Cancelled: nothing stored.
    fb::login(true);
    step(1);
    EXPECT_TRUE(Log::contains("User cancelled login"));
    EXPECT_FALSE(Preferences::has_key(prefs::fb_user_id.name));
    EXPECT_TRUE(fb::is_need_login());
    ASSERT_EQ(fakes.social->login_requests.size(), 1u);
    EXPECT_EQ(fakes.social->login_requests[0],
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));

    // Granted: the id is stored and every granted permission gets a line.
    Log::clear();
    // An empty result means neither cancelled nor failed. One of the three permissions asked for
    // is withheld, since a login can be granted in part.
    fakes.social->login_result = {};
    fakes.social->login_user_id = "10203";
    fakes.social->login_permissions = {"public_profile", "email"};
    fb::login();
    step(1);
    EXPECT_EQ(fb::user_id(), "10203");
    EXPECT_EQ(Preferences::get_string(prefs::fb_user_id.name), "10203");
    EXPECT_FALSE(fb::is_need_login());
    // The log was emptied before this login, so the names counted here come from the granted
    // permissions and not from the first attempt.
    EXPECT_EQ(Log::count("public_profile"), 1);
    EXPECT_EQ(Log::count("email"), 1);
    EXPECT_FALSE(Log::contains("User cancelled login"));

    // A later cancelled login keeps the stored id.
    fakes.social->login_result = {true, {}};
    fb::login();
    step(1);
    EXPECT_EQ(fb::user_id(), "10203");
}

TEST_F(SocialPageTest, ShareResultIsLoggedAndShown) {
    fb* page = place_page();
    GameObject* label = GameObject::create("result");
    page->test_txt = label->add_component<engine::Text>();
    struct Case {
        // The values are, in order: cancelled, the error, the post id and the raw answer.
        engine::SocialShareResult result;
        const char* line;
        const char* shown;
    };
    // A cancelled share is reported like an error, with nothing after the colon. Without an error,
    // a post id decides: if there is one it is logged and the raw answer shown alone, otherwise
    // both texts speak of success.
    const Case cases[] = {
        {{true, "", "", "{cancelled}"}, "ShareLink Error: ", "ShareLink Error: "},
        {{false, "x", "", "{error}"}, "ShareLink Error: x", "ShareLink Error: x"},
        {{false, "", "", "{ok}"}, "ShareLink success!", "{ok} sharelink success"},
        {{false, "", "123", "{posted}"}, "123", "{posted}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Needed for each row, because a line left by an earlier share could satisfy the search
        // for this one.
        Log::clear();
        fakes.social->share_result = c.result;
        page->share("https://brackenrush.test/play");
        step(1);
        EXPECT_TRUE(Log::contains(c.line));
        EXPECT_EQ(page->test_txt->text(), c.shown);
    }
    EXPECT_EQ(fakes.social->shared_links.size(), 4u);
    EXPECT_EQ(fakes.social->shared_links[0], "https://brackenrush.test/play");

    // Without a result display only the log line is written.
    page->test_txt = nullptr;
    // An empty result has no cancellation, no error and no post id, so it takes the success path.
    fakes.social->share_result = {};
    page->share("https://brackenrush.test/play");
    step(1);
    EXPECT_TRUE(Log::contains("ShareLink success!"));
}

// The settings screen's like task reaches the page through the controller.
TEST_F(SocialPageTest, LikeOpensTheAppLinkAndTheWebLinkOnAndroidAndOnlyTheWebLinkOnIos) {
    engine::Settings::set(engine::Settings::kSocialPageId, "4242");
    engine::Settings::set(engine::Settings::kSocialWebBase, "https://social.test/");
    game::game_controller* gc = content::place_game_controller();
    step(1);
    struct Case {
        engine::RuntimePlatform platform;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, {"fb://page/4242", "https://social.test/4242"}},
        {engine::RuntimePlatform::IPhonePlayer, {"https://social.test/4242"}},
    };
    for (const Case& c : cases) {
        engine::Application::set_platform(c.platform);
        // The list of opened addresses keeps growing across rows, so the comparison starts from
        // the length it had before this call.
        const std::size_t before = engine::Application::opened_urls().size();
        gc->like();
        const auto& urls = engine::Application::opened_urls();
        EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(before), urls.end()),
                  c.opened);
    }
}

}  // namespace
