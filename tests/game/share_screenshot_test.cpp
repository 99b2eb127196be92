/*
 * Drives a share from its start to the request that the fake share sheet records, and checks the
 * text that goes with it. A share takes a capture of the screen, waits two seconds of game time,
 * cuts a square from the capture and hands it on, so the tests move the clock with step and
 * advance and then look at the files, the callback count and the recorded requests. The fixture
 * can build a new engine in the middle of a test, which replaces the log, the fakes and the sharer
 * together. The message tests need just the engine's random generator and the language in force.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ImageFile.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/Services.h"
#include "game/core/constants.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/services/ShareScreenshot.h"
#include "game/ui/social_share_GUI.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using engine::ImageData;
using game::ShareScreenshot;
namespace fs = std::filesystem;

// A headless engine whose data folder is a fresh temporary folder, with the recording share sheet.
class ShareTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // Builds the engine here instead of calling the base SetUp, because the data folder has to
        // be this test's own.
        start_engine(dir.string());
    }
    void TearDown() override {
        // The platform is set through a static call, so a test that chose iOS would otherwise
        // leave it to the next one.
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        EngineFixture::TearDown();
    }

    // May be called again within a test: the old engine goes, the log is emptied and the fakes and
    // the sharer are new. Pointers kept from before the call are no longer of use.
    void start_engine(const std::string& data_dir) {
        // Without this reset the assignment below would construct the new engine while the old one
        // is still alive, as the old one is destroyed last.
        eng.reset();
        engine::Log::clear();
        engine::EngineOptions o;
        o.headless = true;
        o.seed = 1234;
        o.in_memory_preferences = true;
        o.data_dir = data_dir;
        eng = std::make_unique<engine::Engine>(o);
        install_subsystems(*eng);
        fakes = engine::Services::install_fakes();
        sharer = engine::GameObject::create("sharer")->add_component<ShareScreenshot>();
        step();
    }

    // Starts a share whose callback counts its calls.
    void share(const std::string& text = "look") {
        sharer->Share(text, [this] { ++callbacks; });
    }

    int stop_lines() const {
        int n = 0;
        // The comparison adds 0 or 1 for a line, so a line holding the words twice still counts
        // once.
        for (const std::string& l : engine::Log::lines()) n += l.find("share stopped") != std::string::npos;
        return n;
    }

    testsupport::TempDir tmp;  // a fresh folder for each test
    // Members are initialised in the order they are declared, so tmp has to stay above dir.
    const fs::path dir = tmp.path;
    engine::FakeServices fakes;
    ShareScreenshot* sharer = nullptr;
    int callbacks = 0;
};

// A picture whose every pixel tells where it is.
ImageData pattern(int w, int h) {
    ImageData img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            img.rgba.push_back(static_cast<std::uint8_t>(x & 0xFF));
            img.rgba.push_back(static_cast<std::uint8_t>(y & 0xFF));
            // The third byte keeps the high bits that the first two lose: x in the low half, y in
            // the high half. Pixel (1279, 719) becomes 255, 207, 36, since 4 | (2 << 4) is 36.
            // Positions stay distinct up to 4095 each way.
            img.rgba.push_back(static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)));
            img.rgba.push_back(255);
        }
    return img;
}

std::vector<std::uint8_t> pixel(const ImageData& img, int x, int y) {
    // Rows follow one another without padding, four bytes a pixel. There is no range check, so x
    // and y must lie inside the picture.
    const auto i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba.begin() + static_cast<long>(i), img.rgba.begin() + static_cast<long>(i + 4)};
}

TEST_F(ShareTest, SquareIsTheCentreOfTheCaptureAtItsSmallerSide) {
    struct Case {
        int w, h;
        // The square starts at half the surplus, rounded down: 1281 - 720 is 561, which gives x0 =
        // 280, the same as for a width of 1280.
        int side, x0, y0;
    } cases[] = {
        {1280, 720, 720, 280, 0},
        {1920, 1080, 1080, 420, 0},
        {1281, 720, 720, 280, 0},
        {720, 1280, 720, 0, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ImageData shot = pattern(c.w, c.h);
        // Writing the pattern where the capture is expected lets the cropping step run alone, with
        // no frame captured and no waiting.
        ASSERT_TRUE(engine::write_png_file(shot, ShareScreenshot::get_screenshot_path()));
        ASSERT_TRUE(sharer->make_square_screenshot());
        std::string error;
        auto square = engine::read_png_file(ShareScreenshot::get_square_path(), &error);
        ASSERT_TRUE(square) << error;
        EXPECT_EQ(square->width, c.side);
        EXPECT_EQ(square->height, c.side);
        const int last = c.side - 1;
        // The four corners and the middle are enough to reveal a shift, a flip or a scaling, as no
        // two pixels of the pattern are alike.
        for (auto [sx, sy] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {last / 2, last / 2}})
            EXPECT_EQ(pixel(*square, sx, sy), pixel(shot, c.x0 + sx, c.y0 + sy)) << sx << "," << sy;
    }
}

TEST_F(ShareTest, ShareWritesBothFilesThenHandsTheSquareToTheShareSheet) {
    share("\nlink\nPLAY IT! #brackenrush\n");
    advance(1.9);
    EXPECT_EQ(callbacks, 0) << "a share waits two seconds of game time";
    EXPECT_TRUE(sharer->is_sharing);
    EXPECT_TRUE(fakes.share_sheet->opened.empty());
    // Brings the total to 2.1 s, just past the wait; the 1.9 s before lay just short of it.
    advance(0.2);
    ASSERT_EQ(callbacks, 1);
    EXPECT_FALSE(sharer->is_sharing);
    ASSERT_EQ(fakes.share_sheet->opened.size(), 1u);
    const engine::ShareRequest& r = fakes.share_sheet->opened[0];
    EXPECT_EQ(r.file_path, (dir / "screenshotSquare.png").string());
    EXPECT_EQ(r.mime_type, "");
    EXPECT_EQ(r.subject, "Bracken Rush");
    EXPECT_EQ(r.text, "\nlink\nPLAY IT! #brackenrush\n");
    EXPECT_EQ(r.title, "Share via...");

    auto shot = engine::read_png_file((dir / "screenshot.png").string());
    auto square = engine::read_png_file(r.file_path);
    ASSERT_TRUE(shot && square);
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
    EXPECT_EQ(square->width, 720);
    EXPECT_EQ(square->height, 720);
    // Running on shows that a finished share does not call back again.
    advance(3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ShareTest, ASecondShareWhileOneRunsIsIgnoredWithoutItsCallback) {
    share("first");
    step();
    int second = 0;
    sharer->Share("second", [&second] { ++second; });
    // Long enough for two shares of two seconds in a row, so a second one that was merely queued
    // would show up here.
    advance(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(fakes.share_sheet->opened.size(), 1u);
    EXPECT_EQ(fakes.share_sheet->opened[0].text, "first");

    // Once it is over, the next share goes through.
    share("third");
    advance(2.2);
    EXPECT_EQ(callbacks, 2);
    ASSERT_EQ(fakes.share_sheet->opened.size(), 2u);
    EXPECT_EQ(fakes.share_sheet->opened[1].text, "third");
}

TEST_F(ShareTest, ShareWaitsWhileTheGameIsPaused) {
    engine::Time::set_time_scale(0);
    share();
    // At time scale 0 these frames add no game time, so the wait does not run down and the share
    // stays open.
    advance(6);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(sharer->is_sharing);
    engine::Time::set_time_scale(1);
    advance(2.2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(fakes.share_sheet->opened.size(), 1u);
}

TEST_F(ShareTest, IosShareCarriesTheFileAlone) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    share("text");
    advance(2.2);
    ASSERT_EQ(fakes.share_sheet->opened.size(), 1u);
    const engine::ShareRequest& r = fakes.share_sheet->opened[0];
    EXPECT_EQ(r.file_path, ShareScreenshot::get_square_path());
    EXPECT_EQ(r.subject, "");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.title, "");
}

TEST_F(ShareTest, AFailedStepEndsTheShareAndStillCallsBack) {
    struct Case {
        const char* what;
        // Runs once the capture has been taken (or not), before the capture is read back.
        std::function<void(ShareTest&)> after_capture;
        bool capture_fails;
    } cases[] = {
        {"no capture can be written", {}, true},
        {"the capture is no PNG",
         [](ShareTest& t) { std::ofstream(ShareScreenshot::get_screenshot_path()) << "not a picture"; },
         false},
        {"the capture is gone", [](ShareTest& t) { fs::remove(ShareScreenshot::get_screenshot_path()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The nested folder does not exist, so the capture cannot be written there. Restarting for
        // each case also empties the log and the recorded requests, which the counts below rely
        // on.
        if (c.capture_fails)
            start_engine((dir / "missing" / "folder").string());
        else
            start_engine(dir.string());
        callbacks = 0;
        share();
        // Two frames are enough for the capture to reach the disk and far fewer than the wait, so
        // the file can still be spoilt before it is read back.
        step(2);
        EXPECT_EQ(fs::exists(ShareScreenshot::get_screenshot_path()), !c.capture_fails);
        // The first case has an empty function, and calling that would throw.
        if (c.after_capture) c.after_capture(*this);
        advance(2.5);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(sharer->is_sharing);
        EXPECT_TRUE(fakes.share_sheet->opened.empty());
        EXPECT_EQ(stop_lines(), 1);

        // The sharer is free again: the next share runs.
        if (!c.capture_fails) {
            // Left out for the missing folder, where a capture would fail again. The count of 2
            // includes the callback of the failed share.
            share();
            advance(2.2);
            EXPECT_EQ(callbacks, 2);
            EXPECT_EQ(fakes.share_sheet->opened.size(), 1u);
        }
    }
}

TEST_F(ShareTest, SwitchingTheSharerOffEndsItsShareAndFreesIt) {
    share();
    step(3);
    sharer->game_object()->set_active(false);
    // Read with no frame in between, so the flag must fall as part of the switching off.
    EXPECT_FALSE(sharer->is_sharing);
    sharer->game_object()->set_active(true);
    advance(3);
    EXPECT_EQ(callbacks, 0) << "the stopped share does not come back";
    EXPECT_TRUE(fakes.share_sheet->opened.empty());
    share();
    advance(2.2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(fakes.share_sheet->opened.size(), 1u);
}

// ---- the share text ----

// The text of each draw of the call to action: the generator is set to a state, the draw that state gives
// is read, and the message is made from the same state.
TEST_F(ShareTest, MessageIsTheLinkAndTheUpperCaseCallToAction) {
    const std::string link = game::constants::URL_STORE_FULL();
    const std::string expected[] = {
        "\n" + link + "\nTAP TO PLAY #brackenrush\n",
        "\n" + link + "\nCLICK TO GET #brackenrush\n",
        "\n" + link + "\nPLAY IT! #brackenrush\n",
        "\n" + link + "\nCLICK TO SEE #brackenrush\n",
    };
    bool seen[4] = {false, false, false, false};
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        eng->random().seed(seed);
        const int draw = game::helper::random(1, 4);
        ASSERT_GE(draw, 1);
        ASSERT_LE(draw, 4);
        // The draw above moved the generator on, so it is put back. The comparison holds only
        // while GetMessage takes this draw before any other from the generator.
        eng->random().seed(seed);
        EXPECT_EQ(game::social_share_GUI::GetMessage(), expected[draw - 1]) << "draw " << draw;
        seen[draw - 1] = true;
    }
    for (int d = 0; d < 4; ++d) EXPECT_TRUE(seen[d]) << "draw " << d + 1 << " never came";
    // The link must end in "/play", which is five characters long.
    EXPECT_EQ(link.rfind("/play"), link.size() - 5) << link;
}

TEST_F(ShareTest, MessageUpperCasesTheCallToActionInTheLanguageInForce) {
    const std::string before = game::language_text::current_language;
    game::language_text::current_language = "Russian";
    std::string message;
    // Looks for a seed whose first draw is 1, the "TAP TO PLAY" entry. If none came up, the
    // message would stay empty and the check at the end would fail.
    for (std::uint64_t seed = 1; seed < 200 && message.empty(); ++seed) {
        eng->random().seed(seed);
        if (game::helper::random(1, 4) != 1) continue;
        eng->random().seed(seed);
        message = game::social_share_GUI::GetMessage();
    }
    // Put back before the check, so that the language does not leak into other tests whatever the
    // outcome.
    game::language_text::current_language = before;
    // Cyrillic letters take two bytes each in UTF-8, so upper-casing byte by byte as ASCII would
    // not change them.
    EXPECT_NE(message.find("\nНАЖМИ, ЧТОБЫ ИГРАТЬ #brackenrush\n"), std::string::npos) << message;
}

}  // namespace
