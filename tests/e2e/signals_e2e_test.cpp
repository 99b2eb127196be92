#include <gtest/gtest.h>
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

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the game with its output into out.txt; `file_limit` > 0 sets a file-size limit first.
pid_t start_game(const e2e::TempDir& d, const std::string& extra, long file_limit = 0) {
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
int wait_exit(pid_t pid) {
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

bool wait_for_line(const std::string& file, const std::string& part) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (read_text(file).find(part) == std::string::npos)
        if (std::chrono::steady_clock::now() > give_up) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

// Asked to end by the system, the game quits as when the player quits: the quit notices run, the last
// changes are committed and the state file is written.
TEST(E2ESignals, TerminationSignalsQuitThroughTheQuitPath) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::sigabbrev_np(sig));
        e2e::TempDir d(std::string("signal-") + ::sigabbrev_np(sig));
        const pid_t pid = start_game(d, "--pref coins=int:7 --state-out " + d.file("s.json"));
        ASSERT_GT(pid, 0);
        // Runs without an end of its own until the signal comes.
        ASSERT_TRUE(wait_for_line(d.file("log.txt"), "ctrNotificationClass start"));
        ::kill(pid, sig);
        EXPECT_EQ(wait_exit(pid), 0) << read_text(d.file("out.txt"));
        const std::string log = read_text(d.file("log.txt"));
        EXPECT_NE(log.find(std::string("quitting on ") + ::sigabbrev_np(sig)), std::string::npos) << log;
        EXPECT_NE(log.find("OnApplicationQuit"), std::string::npos) << log;
        auto j = e2e::read_json(d.file("s.json"));
        EXPECT_EQ(j["prefs"]["coins"]["value"], 7);
        auto again = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 --state-out " +
                                   d.file("t.json"));
        EXPECT_EQ(e2e::read_json(d.file("t.json"))["prefs"]["coins"]["value"], 7) << "committed";
    }
}

// A file-size limit the log outgrows is a failed write, and the game plays on to its end instead of
// being killed by the signal (exit 153).
TEST(E2ESignals, AFileSizeLimitIsAFailedWriteNotAnEnd) {
    e2e::TempDir d("fsize");
    const pid_t pid = start_game(d, "--frames 120", 2048);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_exit(pid), 0) << read_text(d.file("out.txt"));
    EXPECT_LE(std::filesystem::file_size(d.file("log.txt")), 2048u);
}

}  // namespace
