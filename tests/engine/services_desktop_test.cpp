/*
 * Runs the desktop ads, social, sharing, attribution and analytics services through the Services
 * registry. Ad and social callbacks arrive on a later frame than the call that causes them, so
 * tests step the engine before reading the notices. Settings choose the length and outcome of the
 * simulated video and are set before the ads are initialised. Analytics writes a file, so its
 * tests build their own engine over a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Painter.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/Services.h"
#include "support/EngineFixture.h"
#include "support/FileLimit.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Looks for a fragment inside each line, because a key could leak in the middle of a longer
// message.
bool log_has_part(const std::string& part) {
    for (auto& l : Log::lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// The desktop implementations, as install_modules leaves them.
class ServicesDesktop : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Services::install_desktop();  // the fixture installs the recording fakes
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Values given to Settings::set outlive the engine. Reloading drops them, so a shortened
        // or unavailable video does not carry over into the next test.
        Settings::reload();
    }
    // The lambdas capture this and write to the fixture's list, so the listener must not be called
    // once the fixture is gone. The precache flag, reward amount and reward name are ignored here.
    RewardedVideoListener recording_listener() {
        RewardedVideoListener l;
        l.on_loaded = [this](bool) { notices.push_back("loaded"); };
        l.on_failed_to_load = [this] { notices.push_back("failed_to_load"); };
        l.on_show_failed = [this] { notices.push_back("show_failed"); };
        l.on_shown = [this] { notices.push_back("shown"); };
        l.on_finished = [this](double, const std::string&) { notices.push_back("finished"); };
        l.on_closed = [this](bool finished) {
            notices.push_back(finished ? "closed(true)" : "closed(false)");
        };
        return l;
    }
    // The listener goes in before initialize, so that the first load notice has a receiver. The
    // step then delivers that notice, and tests start with one entry in the list.
    void start_ads() {
        Services::ads().set_rewarded_video_listener(recording_listener());
        Services::ads().initialize(Settings::ad_app_key());
        step();
    }
    // A cast to a reference throws std::bad_cast when another ads implementation is installed, so
    // a wrong setup fails at once instead of giving a null pointer.
    DesktopAds& desktop_ads() { return dynamic_cast<DesktopAds&>(Services::ads()); }
    std::vector<std::string> notices;
};

TEST_F(ServicesDesktop, SimulatedVideoRunsItsCountdownInRealTimeAndFinishes) {
    Settings::set(Settings::kVideoSeconds, "3");
    start_ads();
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(Services::ads().is_rewarded_video_available());

    notices.clear();
    Services::ads().show_rewarded_video("DefaultRewardedVideo");
    Time::set_time_scale(0);  // the game pauses for the video; the countdown does not
    step();
    EXPECT_EQ(notices, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(Services::ads().is_showing());
    EXPECT_FALSE(Services::ads().is_rewarded_video_available());
    step(60 * 2);
    EXPECT_TRUE(Services::ads().is_showing());
    // One frame ran in the first step and 120 in the second, so 121 of the 180 frames are gone: 3
    // - 121/60 leaves 59/60 s. The tolerance allows for rounding in the summed frame times.
    EXPECT_NEAR(desktop_ads().seconds_left(), 1.0 - 1.0 / 60.0, 1e-6);
    // 59 frames remain, so 60 steps take the countdown past its end, and the closing notices and
    // the next load all arrive within them.
    step(60);
    EXPECT_FALSE(Services::ads().is_showing());
    // The next video loads as soon as one closes.
    EXPECT_EQ(notices, (std::vector<std::string>{"shown", "finished", "closed(true)", "loaded"}));
    EXPECT_TRUE(Services::ads().is_rewarded_video_available());
}

TEST_F(ServicesDesktop, PressOnTheCloseButtonClosesTheVideoUnfinished) {
    start_ads();
    Services::ads().show_rewarded_video();
    step();
    // Cleared after the step, so that "loaded" and "shown" are already delivered and the final
    // comparison holds just what the presses cause.
    notices.clear();
    // A press elsewhere on the screen does nothing.
    eng->input().pointer_event(0, {640, 360}, PointerPhase::Down);
    step();
    eng->input().pointer_event(0, {640, 360}, PointerPhase::Up);
    step();
    EXPECT_TRUE(Services::ads().is_showing());
    // The Down phase alone closes the video; no release is sent before the check.
    eng->input().pointer_event(0, DesktopAds::close_button_rect().center(), PointerPhase::Down);
    step();
    EXPECT_FALSE(Services::ads().is_showing());
    EXPECT_EQ(notices, (std::vector<std::string>{"closed(false)", "loaded"}));
    // Six seconds outlast the default five-second video, so a countdown still running after the
    // close would have reported "finished" by now.
    step(60 * 6);
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "finished"), 0);
}

TEST_F(ServicesDesktop, VideoAvailabilitySettingDecidesLoadingAndShowing) {
    struct Case {
        const char* setting;
        bool available;
        const char* after_init;
        std::vector<std::string> after_show;
    };
    // "none" already fails at loading, whereas "fails" loads and reports itself available, then
    // fails when shown. The second row is how game code meets a show that breaks despite a
    // positive availability check.
    const Case cases[] = {
        {"none", false, "failed_to_load", {"show_failed"}},
        {"fails", true, "loaded", {"show_failed"}},
        {"available", true, "loaded", {"shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Each row gets newly installed services, so the load state of the row before cannot
        // influence it. The new ads object has no listener from this test until start_ads()
        // registers one.
        Services::install_desktop();
        notices.clear();
        Settings::set(Settings::kVideoAvailability, c.setting);
        start_ads();
        // Stops the test here if nothing arrived, since indexing an empty vector below would be
        // undefined behaviour.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], c.after_init);
        EXPECT_EQ(Services::ads().is_rewarded_video_available(), c.available);
        notices.clear();
        Services::ads().show_rewarded_video();
        step();
        EXPECT_EQ(notices, c.after_show);
        // The expected state follows from the first word: "shown" means a video is up,
        // "show_failed" means none is. Each row therefore needs at least one entry in after_show.
        EXPECT_EQ(Services::ads().is_showing(), c.after_show[0] == "shown");
    }
}

// Records what the overlay draws.
class RecordingPainter : public Painter {
public:
    // The size is the test's choice, which lets one overlay be drawn at different resolutions
    // without a window.
    RecordingPainter(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear(Color) override {}
    // Keeps call order, on which the test relies: the full-screen backdrop comes first and the
    // close button second.
    void fill_rect(Rect r, Color) override { rects.push_back(r); }
    void fill_polygon(const std::vector<Vec2>&, Color) override {}
    void fill_triangles(const std::vector<Vec2>&, Color) override {}
    void fill_circle(Vec2, float, Color) override {}
    void draw_line(Vec2, Vec2, float, Color) override { ++lines; }
    void draw_image(const ImageData&, Rect, float, Color, bool) override {}
    // Estimates half the pixel size per character, so layout needs no font and gives the same
    // result everywhere. "Reward in 5 s" has 13 characters, so at 20 px it measures 130 by 20.
    Vec2 measure_text(const std::string& s, int px, bool) override {
        return {static_cast<float>(s.size() * px) * 0.5f, static_cast<float>(px)};
    }
    void draw_text(const std::string& s, int, bool, Vec2, Color) override { texts.push_back(s); }
    void set_clip(const Rect*) override {}
    std::vector<Rect> rects;
    std::vector<std::string> texts;
    int lines = 0;

private:
    int w_, h_;
};

TEST_F(ServicesDesktop, OverlayCoversTheScreenWithTheCountdownAndTheCloseButton) {
    Settings::set(Settings::kVideoSeconds, "5");
    start_ads();
    RecordingPainter idle(1280, 720);
    desktop_ads().draw_overlay(idle);
    EXPECT_TRUE(idle.rects.empty()) << "nothing is drawn without a video";

    Services::ads().show_rewarded_video();
    step(30);  // 4.5 s left
    RecordingPainter p(1920, 1080);
    desktop_ads().draw_overlay(p);
    ASSERT_EQ(p.rects.size(), 2u);
    EXPECT_EQ(p.rects[0].w, 1920);
    EXPECT_EQ(p.rects[0].h, 1080);
    // The button's rectangle is in 1280 by 720 coordinates. This painter is 1920 by 1080, a factor
    // of 1.5 on both axes, so the drawn rectangle must be 1.5 times the reference.
    const Rect ref = DesktopAds::close_button_rect();
    EXPECT_FLOAT_EQ(p.rects[1].x, ref.x * 1.5f);
    EXPECT_FLOAT_EQ(p.rects[1].y, ref.y * 1.5f);
    EXPECT_FLOAT_EQ(p.rects[1].w, ref.w * 1.5f);
    EXPECT_EQ(p.lines, 2);  // the cross
    // 30 of 300 frames are gone, which leaves 4.5 s. The text must say 5, so the fraction is not
    // simply cut off.
    EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), "Reward in 5 s"), p.texts.end());
}

TEST_F(ServicesDesktop, SocialInitialisesLaterAndReportsLoginAndShareAsCancelled) {
    auto& social = Services::social();
    bool inited = false;
    // The second callback would tell the game to hide or show itself. Any call to it here fails
    // the test.
    social.init([&] { inited = true; }, [](bool) { ADD_FAILURE() << "the desktop never hides the game"; });
    EXPECT_FALSE(social.is_initialized());
    step();
    EXPECT_TRUE(inited);
    EXPECT_TRUE(social.is_initialized());

    std::optional<SocialLoginResult> login;
    social.log_in_with_read_permissions({"public_profile", "email", "user_friends"},
                                        [&](const SocialLoginResult& r) { login = r; });
    std::optional<SocialShareResult> share;
    social.share_link("https://x.test", "", "", "", [&](const SocialShareResult& r) { share = r; });
    // The request has returned but its callback has not run. The optional tells "no answer yet"
    // apart from an answer that says cancelled.
    EXPECT_FALSE(login);
    step();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->cancelled);
    EXPECT_FALSE(social.is_logged_in());
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->cancelled);

    // A request the desktop cannot fulfil is still answered, with tracking off and an error text,
    // so a caller waiting for the reply is not left hanging.
    std::optional<AdvertisingIdResult> ad_id;
    Services::ads().request_advertising_identifier([&](const AdvertisingIdResult& r) { ad_id = r; });
    step();
    ASSERT_TRUE(ad_id);
    EXPECT_EQ(ad_id->id, "");
    EXPECT_FALSE(ad_id->tracking_enabled);
    EXPECT_FALSE(ad_id->error.empty());

    social.log_app_event(
        "GoldSpend",
        {{"Category", std::string("Map")}, {"Item", std::string("Map3")}, {"Count", std::int64_t{12}}});
    // Parameters are logged as JSON in the order given. The 64-bit integer stays a bare number
    // while the strings are quoted.
    EXPECT_TRUE(Log::contains(R"(social: app event GoldSpend {"Category":"Map","Item":"Map3","Count":12})"));
}

TEST_F(ServicesDesktop, ShareSheetAndAttributionLogWhatTheyWouldSendButNoToken) {
    ShareRequest req;
    req.add_file("/d/screenshotSquare.png")
        .set_subject("Bracken Rush")
        .set_text("\nhttps://l/play\nPLAY IT! #brackenrush\n");
    req.set_title("Share via...");
    Services::share_sheet().open(req);
    // Inside the raw string, \n is a backslash and a letter. The real line breaks in the request
    // must therefore be logged escaped, which keeps the message on one line.
    EXPECT_TRUE(Log::contains(
        R"(share sheet: file "/d/screenshotSquare.png" subject "Bracken Rush" text "\nhttps://l/play\nPLAY IT! #brackenrush\n" title "Share via...")"));

    Services::attribution().track_ad_view("REWARDED_VIDEO");
    EXPECT_TRUE(Log::contains(R"(attribution: event af_ad_view {"af_adrev_ad_type":"REWARDED_VIDEO"})"));
    AttributionConfig cfg;
    cfg.app_token = Settings::attribution_token();
    Services::attribution().start(cfg);
    EXPECT_TRUE(Services::attribution().is_started());
    Services::ads().initialize(Settings::ad_app_key());
    step();
    // Checked after both services have received their values and a frame has run, so messages
    // written during start-up are covered too.
    EXPECT_FALSE(log_has_part(Settings::attribution_token()));
    EXPECT_FALSE(log_has_part(Settings::ad_app_key()));
}

// Analytics writes to the data folder, so these tests give the engine one.
class ServicesAnalyticsFile : public ::testing::Test {
protected:
    void TearDown() override { eng.reset(); }
    void start(const std::string& data_dir) {
        EngineOptions o;
        o.data_dir = data_dir;
        // Assignment builds the new engine before destroying the old one. A test that restarts
        // calls eng.reset() first, so that two engines are never alive together.
        eng = std::make_unique<Engine>(o);
        install_modules(*eng, true);
    }
    testsupport::TempDir tmp;  // a fresh folder for each test
    // Initialised from tmp, so tmp has to stay declared above it.
    const std::filesystem::path dir = tmp.path;
    std::unique_ptr<Engine> eng;
};

TEST_F(ServicesAnalyticsFile, EventsAreAppendedAsJsonLinesWithParametersInOrder) {
    start(dir.string());
    Services::analytics().custom_event("shop", {{"message", "ex_2_False"}});
    // "zeta" before "alpha" exposes any sorting of the keys, and the quote and line break in the
    // value check that escaping keeps one event on one line.
    Services::analytics().custom_event("gift", {{"zeta", "1"}, {"alpha", "quote \" and\nline"}});
    eng.reset();
    start(dir.string());  // a later run appends
    Services::analytics().custom_event("play", {});

    std::ifstream in(dir / "analytics.jsonl");
    // ordered_json keeps keys in file order. Plain nlohmann::json sorts them, and the dump()
    // comparison below would then fail even for a correct file.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    // Two events come from the first run and one from the second, so reopening must not truncate
    // the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "shop");
    EXPECT_EQ(lines[0]["parameters"]["message"], "ex_2_False");
    EXPECT_TRUE(DateTime::parse_iso8601(lines[0]["time"].get<std::string>()));
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"zeta":"1","alpha":"quote \" and\nline"})");
    EXPECT_EQ(lines[2]["event"], "play");
    EXPECT_TRUE(lines[2]["parameters"].empty());
}

// A full disk (here a file-size limit the file has reached) loses events with one warning, not silently.
TEST_F(ServicesAnalyticsFile, AFullDiskWarnsOnceThatEventsAreLost) {
    // 512 characters and the line break make 513 bytes, exactly the limit below, so not one more
    // byte fits. The temporary stream closes at the end of this statement, so the data is written
    // out before the engine starts.
    std::ofstream(dir / "analytics.jsonl") << std::string(512, 'x') << "\n";
    const auto warnings = testsupport::with_file_limit<1>(513, [&]() -> std::array<int, 1> {
        start(dir.string());
        // Drops start-up messages, so the count covers what the three events cause. A warning for
        // each event would give 3, silence would give 0.
        Log::clear();
        for (int i = 0; i < 3; ++i) Services::analytics().custom_event("shop", {{"message", "x"}});
        int n = 0;
        for (auto& l : Log::lines()) n += l.find("analytics: cannot write") != std::string::npos;
        return {n};
    });
    EXPECT_EQ(warnings[0], 1);
}

TEST_F(ServicesAnalyticsFile, NoDataFolderWritesNothing) {
    start("");
    Services::analytics().custom_event("shop", {{"message", "x"}});
    // Without a folder to join to, the bare file name would be a relative path and land in the
    // working directory, so that is where the test looks.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "analytics.jsonl"));
}

}  // namespace
