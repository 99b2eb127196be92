#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "E2E.h"

// The game run in the background, for tests that act on it while it runs (a signal, a lock let go).
namespace e2e {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the game without waiting for it, its output into out.txt of the folder; `file_limit` > 0 sets a
// file-size limit first.
inline pid_t start_game(const e2e::TempDir& d, const std::string& extra, long file_limit = 0) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (file_limit > 0) {
        const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const std::string cmd = "exec " + std::string(BR_EXECUTABLE) + " --headless --data-dir " + d.path.string() +
                            " " + extra + " > " + d.file("out.txt") + " 2>&1";
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// Waits for the game to end; -1 when it did not within a minute.
inline int wait_exit(pid_t pid) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits until the file holds the text; false when it did not within a minute.
inline bool wait_for_line(const std::string& file, const std::string& part) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (read_text(file).find(part) == std::string::npos) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace e2e
