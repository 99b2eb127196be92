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
        e2e::Session s(std::string("signal-") + ::sigabbrev_np(sig));
        const pid_t pid = s.pref("coins", 7).start();
        ASSERT_GT(pid, 0);
        // Runs without an end of its own until the signal comes.
        ASSERT_TRUE(e2e::wait_for_line(s.dir.file("log.txt"), "ctrNotificationClass start"));
        ::kill(pid, sig);
        const e2e::Run r = s.finish(pid);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        const std::string log = e2e::read_text(s.dir.file("log.txt"));
        EXPECT_NE(log.find(std::string("quitting on ") + ::sigabbrev_np(sig)), std::string::npos) << log;
        EXPECT_NE(log.find("OnApplicationQuit"), std::string::npos) << log;
        EXPECT_EQ(r.pref("coins"), 7);
        const e2e::Run again = s.frames(1).run();
        EXPECT_EQ(again.pref("coins"), 7) << "committed";
    }
}

// A file-size limit the log outgrows is a failed write, and the game plays on to its end instead of
// being killed by the signal (exit 153).
TEST(E2ESignals, AFileSizeLimitIsAFailedWriteNotAnEnd) {
    e2e::Session s;
    const pid_t pid = s.frames(120).start(2048);
    ASSERT_GT(pid, 0);
    const e2e::Run r = s.finish(pid);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_LE(std::filesystem::file_size(s.dir.file("log.txt")), 2048u);
}

// The state file passes the check at the start but cannot be written whole at the end (it outgrows the
// limit): the run says so with a non-zero exit code instead of 0.
TEST(E2ESignals, AStateFileThatFailsAtTheEndGivesExitOne) {
    e2e::Session s;
    const pid_t pid = s.frames(30).start(300);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(s.finish(pid).exit_code, 1);
}

}  // namespace
