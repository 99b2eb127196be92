// The game in a window under a virtual display of the test's own (skipped where Xvfb is not installed):
// the window shows what the offscreen path draws.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/E2E.h"
#include "tests/e2e/PictureDiff.h"
#include "tests/support/VirtualDisplay.h"

extern char** environ;

namespace {

// Xvfb on a free display of the test's own; no display when it is not installed or does not start.
struct VirtualDisplay : testsupport::VirtualDisplay {
    VirtualDisplay() : testsupport::VirtualDisplay(installed() ? kXvfb : "") {}
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    static bool installed() { return ::access(kXvfb, X_OK) == 0; }
};

// The home screen of a returning player, still after its first second, shown in the window (drawn
// straight into the window's surface, the still parts from kept pictures) and captured from it, matches
// the same screen drawn headless.
TEST(E2EVirtualDisplay, TheWindowShowsWhatTheOffscreenPathDraws) {
    VirtualDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "Xvfb is not installed";
    e2e::Session window("window"), headless("headless");
    const std::string window_shot = window.dir.file("window.png");
    const std::string headless_shot = headless.dir.file("headless.png");
    ::setenv("DISPLAY", display.name.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const e2e::Run w = window.returning_player()
                           .consented()
                           .windowed()
                           .seconds(3)
                           .script("at 2.5 screenshot " + window_shot + "\n")
                           .run();
    ::unsetenv("DISPLAY");
    ASSERT_EQ(w.exit_code, 0) << w.output;
    for (const std::string& line : w.log())
        EXPECT_EQ(line.find("drawing offscreen"), std::string::npos) << line;
    const e2e::Run h = headless.returning_player()
                           .consented()
                           .seconds(3)
                           .script("at 2.5 screenshot " + headless_shot + "\n")
                           .run();
    ASSERT_EQ(h.exit_code, 0) << h.output;
    EXPECT_LT(e2e::differing_share(window_shot, headless_shot, 40), 0.002);
}

}  // namespace
