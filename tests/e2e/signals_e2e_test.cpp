#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "Background.h"
#include "E2E.h"

namespace {

// Asked to end by the system, the game quits as when the player quits: the quit notices run, the last
// changes are committed and the state file is written.
TEST(E2ESignals, TerminationSignalsQuitThroughTheQuitPath) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::sigabbrev_np(sig));
        e2e::TempDir d(std::string("signal-") + ::sigabbrev_np(sig));
        const pid_t pid = e2e::start_game(d, "--pref coins=int:7 --state-out " + d.file("s.json"));
        ASSERT_GT(pid, 0);
        // Runs without an end of its own until the signal comes.
        ASSERT_TRUE(e2e::wait_for_line(d.file("log.txt"), "ctrNotificationClass start"));
        ::kill(pid, sig);
        EXPECT_EQ(e2e::wait_exit(pid), 0) << e2e::read_text(d.file("out.txt"));
        const std::string log = e2e::read_text(d.file("log.txt"));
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
    const pid_t pid = e2e::start_game(d, "--frames 120", 2048);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(e2e::wait_exit(pid), 0) << e2e::read_text(d.file("out.txt"));
    EXPECT_LE(std::filesystem::file_size(d.file("log.txt")), 2048u);
}

// The state file passes the check at the start but cannot be written whole at the end (it outgrows the
// limit): the run says so with a non-zero exit code instead of 0.
TEST(E2ESignals, AStateFileThatFailsAtTheEndGivesExitOne) {
    e2e::TempDir d("fsize-state");
    const pid_t pid = e2e::start_game(d, "--frames 30 --state-out " + d.file("s.json"), 300);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(e2e::wait_exit(pid), 1);
}

}  // namespace
