// The game in its window, not headless: SDL's offscreen video driver opens and resizes a real window
// without a display, and the script's mouse and keys enter through the window's own event queue. Each
// script waits for what the game logs; the --seconds limit only ends a run that went wrong (a wait never met).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "E2E.h"
#include "engine/render/ImageFile.h"

namespace {

namespace prefs = game::prefs;

// One run in the window, with a script that waits for what the game logs; 20 s only end a run gone wrong.
e2e::Run run_windowed(e2e::Session& s, const std::string& script) {
    return s.windowed().seconds(20).script(script).run();
}

// A returning player on the home screen, first-visit screens behind them.
e2e::Session& at_home(e2e::Session& s) { return s.returning_player().scene("Home"); }

class E2EWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed, and none that a test machine has is used.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("ALSOFT_DRIVERS");
    }
};

// The UI is drawn scaled into the largest 16:9 area of the window, with bars where the shapes differ; a
// click on the GARAGE tab where it is drawn opens the garage at every size. The tab's centre is at
// (480, 672) of the 1280x720 screen.
TEST_F(E2EWindow, AClickOnTheDrawnGarageTabOpensTheGarageAtEveryWindowSize) {
    struct Case {
        int w, h;
        int x, y;  // the tab's centre as drawn, in window pixels
    };
    for (const Case c : {Case{960, 540, 360, 504}, Case{1920, 1080, 720, 1008},
                         Case{1600, 720, 160 + 480, 672}}) {  // bars of 160 pixels at the sides
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        e2e::Session s;
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        const e2e::Run r =
            run_windowed(at_home(s), "at 0 window " + std::to_string(c.w) + " " + std::to_string(c.h) + "\n" +
                                         "at 0 wait window size " + size + "\n" + "at 0 mouse-click " +
                                         std::to_string(c.x) + " " + std::to_string(c.y) + "\n" +
                                         "at 0 wait Upgrade Car ON ENABLE\n"
                                         "at 0 quit\n");
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_NE(r.output.find("script waited for 'Upgrade Car ON ENABLE'"), std::string::npos) << r.output;
        EXPECT_EQ(s.analytics_messages("select_tab"), (std::vector<std::string>{"garage"})) << r.output;
    }
}

// The UI stays inside its 16:9 area: in a wide window the bars beside it stay one plain colour, though
// the garage's carousel has vehicles on both sides of the centred one.
TEST_F(E2EWindow, NothingOfTheUiDrawsIntoTheBarsOfAWideWindow) {
    e2e::Session s;
    const std::string garage_shot = s.dir.file("garage.png");
    const e2e::Run r = run_windowed(at_home(s),
                                    "at 0 window 1600 720\n"
                                    "at 0 wait window size 1600x720\n"
                                    "at 0 mouse-click 640 672\n"
                                    "at 0 wait Upgrade Car ON ENABLE\n"
                                    "at 0 screenshot " +
                                        garage_shot +
                                        "\n"
                                        "at 0 wait screenshot written\n"
                                        "at 0 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto shot = engine::read_png_file(garage_shot);
    ASSERT_TRUE(shot) << r.output;
    ASSERT_EQ(shot->width, 1600);
    auto pixel = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shot->width) + static_cast<size_t>(x)) * 4;
        return std::vector<std::uint8_t>(shot->rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                         shot->rgba.begin() + static_cast<std::ptrdiff_t>(i + 4));
    };
    const auto bar = pixel(0, 0);
    int off = 0;
    for (int y = 0; y < 720; y += 4)
        for (int x : {0, 40, 80, 120, 159, 1440, 1480, 1520, 1560, 1599})
            if (pixel(x, y) != bar) ++off;
    EXPECT_EQ(off, 0) << "pixels of the bars that are not the bars' colour";
    // And the garage itself fills the area between them.
    EXPECT_NE(pixel(800, 360), bar);
}

// The world fills the whole window, bars included, so the dim behind a modal popup covers the bars too:
// in a 4:3 window a paused race is dimmed above and below the 16:9 area as well as inside it.
TEST_F(E2EWindow, ThePauseDimCoversTheBarsAboveAndBelowTheScreen) {
    e2e::Session s;
    const std::string racing_shot = s.dir.file("racing.png"), paused_shot = s.dir.file("paused.png");
    const e2e::Run r = run_windowed(s.scene("Level0-1"),
                                    "at 0 window 1024 768\n"
                                    "at 0 wait window size 1024x768\n"
                                    "at 0 screenshot " + racing_shot + "\n"
                                    "at 0 wait screenshot written\n"
                                    "at 0 press Escape\n"
                                    "at 0 release Escape\n"
                                    "at 0 wait _ pause _  _\n"
                                    "at 0 screenshot " + paused_shot + "\n"
                                    "at 0 wait screenshot written\n"
                                    "at 0 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto racing = engine::read_png_file(racing_shot);
    auto paused = engine::read_png_file(paused_shot);
    ASSERT_TRUE(racing && paused) << r.output;
    ASSERT_EQ(paused->width, 1024);
    ASSERT_EQ(paused->height, 768);
    // The 16:9 area is 1024x576 with bars of 96 pixels above and below; the brightness of a row of each
    // bar, averaged over the row (the world moves a little between the two pictures).
    auto brightness = [](const engine::ImageData& img, int y) {
        double sum = 0;
        for (int x = 0; x < img.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
            sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
        }
        return sum / (3.0 * img.width);
    };
    for (int y : {20, 80, 690, 750}) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_GT(brightness(*racing, y), 30) << "the world shows in the bar while racing";
        EXPECT_LT(brightness(*paused, y), 0.6 * brightness(*racing, y)) << "the bar is not dimmed";
    }
    // Inside the area the dim is the same.
    EXPECT_LT(brightness(*paused, 110), 0.6 * brightness(*racing, 110));
}

// F11 makes the window the size of its screen, and Alt+Return goes back to the window.
TEST_F(E2EWindow, F11FillsTheScreenAndAltReturnLeavesFullScreen) {
    e2e::Session s;
    const e2e::Run r = run_windowed(at_home(s),
                                    "at 0 wait window size\n"
                                    "at 0 press F11\n"
                                    "at 0 release F11\n"
                                    "at 0 wait full screen on\n"
                                    "at 0 press Alt\n"
                                    "at 0 press Return\n"
                                    "at 0 release Return\n"
                                    "at 0 release Alt\n"
                                    "at 0 wait full screen off\n"
                                    "at 0 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const size_t on = r.output.find("full screen on\n");
    const size_t off = r.output.find("full screen off\n");
    ASSERT_NE(on, std::string::npos) << r.output;
    ASSERT_NE(off, std::string::npos) << r.output;
    std::smatch m;
    const std::string between = r.output.substr(on, off - on);
    ASSERT_TRUE(std::regex_search(between, m, std::regex(R"(window size (\d+)x(\d+), screen (\d+)x(\d+))")))
        << r.output;
    EXPECT_EQ(m[1].str(), m[3].str()) << m[0];
    EXPECT_EQ(m[2].str(), m[4].str()) << m[0];
    EXPECT_NE(m[0].str(), "window size 1280x720, screen 1280x720") << "the screen must differ from the window";
    // Alt+Return switched the screen mode and pressed nothing in the game.
    EXPECT_TRUE(s.analytics_messages("select_tab").empty()) << r.output;
}

// In a race: Space spends one nitro, Escape pauses, Escape again resumes.
TEST_F(E2EWindow, SpaceSpendsOneNitroAndEscapePausesAndResumesTheRace) {
    e2e::Session s;
    // The race tops a stock of 3 up to 5 when it starts.
    const e2e::Run r = run_windowed(s.scene("Level0-1").pref(prefs::NO2_amount, 3),
                                    "at 0 wait window size\n"
                                    "at 0 press Space\n"
                                    "at 0 release Space\n"
                                    "at 0 wait RaceNO2\n"
                                    "at 0 press Escape\n"
                                    "at 0 release Escape\n"
                                    "at 0 wait _ pause _  _\n"
                                    "at 0 press Escape\n"
                                    "at 0 release Escape\n"
                                    "at 0 wait _ pause _ resume _\n"
                                    "at 0 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("script waited for '_ pause _ resume _'"), std::string::npos) << r.output;
    EXPECT_EQ(s.analytics_messages("pause"), (std::vector<std::string>{"", "resume"})) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::NO2_amount), 4) << r.output;
    EXPECT_EQ(s.analytics_messages("play"), (std::vector<std::string>{"NO2"})) << r.output;
}

}  // namespace
