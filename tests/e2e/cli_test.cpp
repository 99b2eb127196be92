/*
 * Starts the game headless with different command lines and checks the exit code, the printed
 * text, the state JSON and the files left in the data folder. Tests built on e2e::Session make
 * their runs on one data folder, so a later run finds what an earlier one stored. The bad-input
 * test passes raw argument strings to e2e::run_game instead, and the read-only test also starts
 * the game through a pipe as another user. Refused starts are expected to exit with 2 and runs
 * that end normally with 0, which is checked before the state is read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "E2E.h"

namespace {

TEST(E2ECli, StateFileHoldsSceneFramesPrefsAndLog) {
    e2e::Session s;
    const e2e::Run r = s.frames(30).pref("SelectedCar", 2).pref("Name", "hello").pref("Vol", 0.5).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    const nlohmann::json& j = r.state;
    EXPECT_EQ(j["frames"], 30);
    // Simulated time advances 1/60 second a frame, so 30 frames make 0.5 s; the tolerance only
    // absorbs rounding in the sum.
    EXPECT_NEAR(j["time"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(j["prefs"]["SelectedCar"]["type"], "int");
    EXPECT_EQ(j["prefs"]["SelectedCar"]["value"], 2);
    EXPECT_EQ(j["prefs"]["Name"]["value"], "hello");
    EXPECT_EQ(j["prefs"]["Vol"]["type"], "float");
    EXPECT_TRUE(j["log"].is_array());
    EXPECT_TRUE(std::filesystem::exists(s.dir.file("prefs.sqlite")));
}

TEST(E2ECli, SecondsCountSimulatedTimeAndQuitStopsEarly) {
    e2e::Session s;
    e2e::Run r = s.seconds(2).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // 2 s at 60 frames a second.
    EXPECT_EQ(r.frames(), 120);

    // The script opens with a comment and an empty line, so the run also shows that both are
    // skipped.
    r = s.seconds(5).script("# stop after one second\n\nat 1 quit\n").run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    // The quit at 1 s falls around frame 60, and the bound leaves a little slack; a run that
    // ignored it would reach 5 * 60 = 300 frames.
    EXPECT_LE(r.frames(), 62);
}

TEST(E2ECli, BadInputsGiveOneLineErrorsAndExitTwo) {
    e2e::TempDir d("bad");
    // The first line is valid and the second is not, so the expected "bad.txt:2" shows that the
    // error counts lines from 1 and names the failing one.
    d.write("bad.txt", "at 0 press Right\nat x press Left\n");
    d.write("badkey.txt", "at 1 press Banana\n");
    // Here args is the raw text added to the command line, and expect is a part of the error
    // message. Spellings such as nan, inf, 0x10 and a leading blank have their own cases because
    // the C library's strtod accepts them all, so a plain conversion would let them through.
    struct Case {
        std::string args;
        std::string expect;
    } cases[] = {
        {"--scene NoSuchScene", "unknown scene 'NoSuchScene'"},
        {"--script " + d.file("bad.txt"), "bad.txt:2: bad time 'x'"},
        {"--script " + d.file("badkey.txt"), "badkey.txt:1: unknown key 'Banana'"},
        {"--script " + d.file("missing.txt"), "missing.txt' does not exist"},
        {"--pref nonsense", "--pref needs KEY=TYPE:VALUE"},
        {"--pref K=int:abc", "is not a int"},
        {"--frames ten", "--frames needs a number"},
        {"--clock 2024-13-01T00:00:00", "--clock needs YYYY-MM-DDTHH:MM:SS"},
        {"--clock tomorrow", "--clock needs YYYY-MM-DDTHH:MM:SS"},
        {"--seconds nan", "--seconds needs a number, got 'nan'"},
        {"--seconds inf", "--seconds needs a number, got 'inf'"},
        {"--seconds -5", "--seconds needs a finite number of 0 or more"},
        {"--frames -5", "--frames needs a count of 0 or more"},
        {"--pref K=float:nan", "--pref float value must be finite"},
        {"--pref K=float:-inf", "--pref float value must be finite"},
        {"--script " + d.path.string(), "is a folder, not a file"},
        {"--script /dev/zero", "the script '/dev/zero' is not a regular file"},
        {"--script " + d.file("fifo"), "fifo' is not a regular file"},
        {"--script " + d.file("huge.txt"), "huge.txt' is larger than 4 MB"},
        {"--scene ''", "--scene needs a value, got ''"},
        {"--script ''", "--script needs a value, got ''"},
        {"--clock ''", "--clock needs a value, got ''"},
        {"--state-out ''", "--state-out needs a value, got ''"},
        {"--seconds 0x10", "--seconds needs a number, got '0x10'"},
        {"--seconds ' 5'", "--seconds needs a number"},
        {"--frames 0x10", "--frames needs a number, got '0x10'"},
        {"--seed -1", "--seed needs a number, got '-1'"},
        {"--state-out " + d.file("no/such/folder/s.json"), "is in a folder that does not exist"},
        {"--state-out " + d.path.string(), "is not a regular file"},
        {"--state-out /dev/full", "the state file '/dev/full' is not a regular file"},
    };
    // Opening a fifo for reading blocks until a writer comes, and none does here, so the game has
    // to look at the file type before a plain open or this case would hang.
    ASSERT_EQ(::mkfifo(d.file("fifo").c_str(), 0600), 0);
    {
        std::ofstream huge(d.file("huge.txt"));
        // Each line is 17 bytes, so the file has 5,100,000 bytes, above the 4 MB limit. The lines
        // themselves are valid, which leaves the size as the only reason to refuse it.
        for (int i = 0; i < 300000; ++i) huge << "at 0 press Right\n";
    }
    for (const auto& c : cases) {
        // The case's arguments follow a valid --frames 1, so a case like "--frames ten" gives the
        // option twice and the bad second value must still be refused.
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 " + c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
        // With a start position of 0, rfind can match only at the very beginning, so this checks
        // the prefix of the output.
        EXPECT_EQ(r.output.rfind("brackenrush: ", 0), 0u) << c.args << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line\n" << r.output;
    }
    // Numbers as people write them, tiny ones included, are taken.
    for (const char* ok : {"--seconds 4.9e-324", "--seconds 0.5", "--seconds 1e-2", "--seed 18446744073709551615"}) {
        // The first value is the smallest positive double, which a strict range check could
        // mistake for underflow; the seed is 2^64 - 1, the largest unsigned 64-bit number.
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 " + ok);
        EXPECT_EQ(r.exit_code, 0) << ok << "\n" << r.output;
    }
    // No folder can be created below a regular file, not even by root, so this fails whichever
    // user runs the tests.
    auto r = e2e::run_game("--headless --data-dir /etc/passwd/sub --frames 1");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("not writable"), std::string::npos) << r.output;
    r = e2e::run_game("--headless --data-dir '' --frames 1");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("--data-dir needs a value"), std::string::npos) << r.output;
    // A long input is quoted cut short, so the error stays one readable line.
    r = e2e::run_game("--headless --data-dir " + d.path.string() + " --scene " + std::string(5000, 'x'));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("unknown scene '" + std::string(200, 'x') + "...'"), std::string::npos);
    // Together with the check above, this fixes the cut at exactly 200 characters.
    EXPECT_EQ(r.output.find(std::string(201, 'x')), std::string::npos);
}

// A lock file the game cannot open is named with what failed, not taken for a running game.
TEST(E2ECli, ALockFileThatCannotBeOpenedSaysWhatFailed) {
    e2e::Session s;
    // A folder under the lock file's name cannot be opened for writing even by root, whom file
    // permissions would not stop.
    std::filesystem::create_directories(s.dir.file("brackenrush.lock"));
    const e2e::Run r = s.frames(1).run();
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("cannot open the lock file"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("in use by another running game"), std::string::npos) << r.output;
}

// One game at a time per data folder: a second one stops with a clear error and touches nothing.
TEST(E2ECli, ASecondGameOnTheSameDataFolderIsRefused) {
    e2e::Session s;
    e2e::Run r = s.frames(1).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // Hold the folder's lock as a running game would.
    const int fd = ::open(s.dir.file("brackenrush.lock").c_str(), O_RDWR);
    // The open has no O_CREAT, so it relies on the first run having left the lock file behind.
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file, so the game's own open of the same path conflicts
    // with this one until the descriptor is closed.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    r = s.frames(1).pref("coins", 9).run();
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("is in use by another running game"), std::string::npos) << r.output;
    EXPECT_FALSE(r.wrote_state());
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "the error alone\n" << r.output;
    ::close(fd);
    r = s.frames(1).run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    // The refused run's pref must not have reached the store, and this run does not set it again.
    EXPECT_FALSE(r.has_pref("coins"));
}

// A store the game may read but not write: the run plays on with what was stored, warns once that
// progress is not being saved, and leaves the file as it was. Run as an unprivileged user, because the
// test machines run as root, for whom no file is read-only.
TEST(E2ECli, AReadOnlyStorePlaysOnAndSaysProgressIsNotSaved) {
    if (::geteuid() != 0 || std::system("command -v runuser >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root to run the game as an unprivileged user";
    // Folders above the executable may be closed to other users, so access is tried as that user
    // beforehand.
    if (std::system(("runuser -u nobody -- test -x " + std::string(BR_EXECUTABLE)).c_str()) != 0)
        GTEST_SKIP() << "the unprivileged user cannot reach the executable from here";
    e2e::TempDir d("readonly");
    // This first run, as root, creates the store with coins = 7 along with the log and lock files,
    // whose permissions are then changed.
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 --pref coins=int:7");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::filesystem::permissions(d.path, std::filesystem::perms::all);  // the folder stays writable
    // Root created these files, so they are opened up to leave the store as the only file the
    // unprivileged user cannot write.
    for (const char* f : {"log.txt", "brackenrush.lock"})
        std::filesystem::permissions(d.file(f), std::filesystem::perms::all);
    std::filesystem::permissions(d.file("prefs.sqlite"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    // Joining stderr to stdout lets the warning be counted wherever it is printed.
    const std::string cmd = "runuser -u nobody -- " + std::string(BR_EXECUTABLE) + " --headless --data-dir " +
                            d.path.string() + " --frames 30 --pref gold=int:3 --state-out " +
                            d.file("s.json") + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = ::pclose(p);
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    int warnings = 0;
    // Counts each occurrence by resuming one character after the last; over 30 frames a warning
    // repeated per frame would show up here.
    for (size_t at = out.find("progress is not being saved"); at != std::string::npos;
         at = out.find("progress is not being saved", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1) << out;
    auto j = e2e::read_json(d.file("s.json"));
    EXPECT_EQ(j["prefs"]["coins"]["value"], 7);
    EXPECT_EQ(j["prefs"]["gold"]["value"], 3);  // played on in memory
    // A fresh run without --pref gold shows what is really in the store file, as opposed to what
    // the previous run held in memory.
    r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 --state-out " +
                      d.file("t.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_FALSE(e2e::read_json(d.file("t.json"))["prefs"].contains("gold"));
}

// The headless demo runs the start scene for 10 simulated seconds, writes a screenshot into the data
// folder and says where.
TEST(E2ECli, DemoRunsTenSecondsAndWritesItsScreenshot) {
    e2e::Session s;
    const e2e::Run r = s.arg("--demo").run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // 10 s at 60 frames a second, with no --frames or --seconds given.
    EXPECT_EQ(r.frames(), 600);
    const std::string shot = s.dir.file("demo.png");
    EXPECT_NE(r.output.find("demo screenshot: " + shot), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot));
    // A low bound that rules out an empty or stub file; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
