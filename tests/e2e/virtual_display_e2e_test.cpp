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

extern char** environ;

namespace {

// Xvfb on a free display, stopped at the end; no display when it is not installed or does not start.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;
    VirtualDisplay() {
        const std::string xvfb = "/usr/bin/Xvfb";
        if (::access(xvfb.c_str(), X_OK) != 0) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24",
                                         "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const bool ok = posix_spawn(&pid, xvfb.c_str(), &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        std::string number;
        char c;
        while (ok && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!ok) pid = -1;
        if (!number.empty()) name = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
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
