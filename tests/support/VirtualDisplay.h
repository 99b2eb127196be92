#pragma once
// A virtual display (Xvfb) of a test's or benchmark's own, stopped when the object goes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;  // ":N" once the server is ready for clients; empty when it did not start

    // Starts the server at `xvfb`; an empty path starts none.
    explicit VirtualDisplay(const std::string& xvfb) {
        if (xvfb.empty()) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<std::string> args = {xvfb,        "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1280x720x24", "-nolisten", "tcp",                 "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const bool ok = posix_spawn(&pid, xvfb.c_str(), &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        if (!ok) {
            pid = -1;
            ::close(fds[0]);
            return;
        }
        // Xvfb writes the number of the display it took once it is ready for clients.
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) name = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
};

}  // namespace testsupport
