#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using engine::Log;

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(CoreLog, KeepsTheLastLinesOfALongRun) {
    Log::clear();
    Log::set_echo(false);
    for (int i = 0; i < 20000; ++i) Log::info("line " + std::to_string(i));
    Log::set_echo(true);
    EXPECT_GE(Log::lines().size(), Log::kKeptLines);
    EXPECT_LE(Log::lines().size(), Log::kKeptLines + Log::kKeptLines / 5);
    EXPECT_EQ(Log::lines().back(), "line 19999");
    EXPECT_TRUE(Log::contains("line " + std::to_string(20000 - Log::kKeptLines)));
    EXPECT_FALSE(Log::contains("line 0"));
    Log::clear();
}

// A log file that cannot be opened or written is reported once on stderr; the log goes on in memory.
TEST(CoreLog, AnUnwritableLogFileIsReportedOnce) {
    testsupport::TempDir tmp;
    const auto dir = tmp.path;
    const std::string cases[] = {
        dir.string(),                            // a folder
        (dir / "missing" / "log.txt").string(),  // a folder that does not exist
        "/dev/full",                             // a full disk
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Log::clear();
        Log::set_echo(false);
        testing::internal::CaptureStderr();
        Log::set_file(path);
        Log::info("first");
        Log::warning("second");
        Log::error("third");
        const std::string err = testing::internal::GetCapturedStderr();
        Log::set_file("");
        Log::set_echo(true);
        EXPECT_EQ(occurrences(err, "cannot write the log file " + path), 1) << err;
        EXPECT_TRUE(Log::contains("third"));
    }
    Log::clear();
}

}  // namespace

namespace {

// Whatever a logged value holds, the log gets one line of bounded length without the secrets of an
// address: the line as it is kept (and written to stderr and log.txt).
TEST(CoreLog, EveryLoggedValueIsOneBoundedLine) {
    struct Case {
        const char* name;
        std::string line;
        std::string expected_start;  // the kept line begins so
        const char* absent;          // must not appear in it (nullptr: nothing to check)
    } cases[] = {
        {"a forged line after a line break", "open url http://host/\r\nwarning: forged", "open url http://host/\\r\\nwarning: forged",
         nullptr},
        {"a terminal escape", std::string("name \x1b[2Jcleared"), "name \\x1b[2Jcleared", nullptr},
        {"a tab and a delete", std::string("a\tb\x7f"), "a\\tb\\x7f", nullptr},
        {"a value of a megabyte", "shot " + std::string(1 << 20, 'p'), "shot ppp", nullptr},
        {"an address with a password", "open url " + engine::Log::address("http://user:secret@host:8080/api?x=1"),
         "open url http://host:8080/api?x=1", "secret"},
        {"an address with a user only", engine::Log::address("https://me@host/"), "https://host/", "me@"},
        {"an at sign in the path stays", engine::Log::address("https://host/a@b"), "https://host/a@b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        engine::Log::set_echo(false);
        engine::Log::info(c.line);
        ASSERT_EQ(engine::Log::lines().size(), 1u);
        const std::string& kept = engine::Log::lines()[0];
        EXPECT_EQ(kept.rfind(c.expected_start, 0), 0u) << kept.substr(0, 120);
        EXPECT_EQ(kept.find_first_of("\r\n\x1b"), std::string::npos);
        EXPECT_LE(kept.size(), engine::Log::kMaxLine + 40);
        if (c.absent) {
            EXPECT_EQ(kept.find(c.absent), std::string::npos) << kept;
        }
    }
    engine::Log::set_echo(true);
    EXPECT_EQ(engine::Log::quoted(std::string("a\nb")), "'a\\nb'");
    EXPECT_EQ(engine::Log::quoted(std::string(300, 'q')), "'" + std::string(200, 'q') + "...'");
}

}  // namespace
