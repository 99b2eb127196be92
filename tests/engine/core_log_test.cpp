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
