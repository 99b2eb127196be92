#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = (dir / "prefs.sqlite").string();
        Log::clear();
    }
    testsupport::TempDir tmp;  // a fresh folder for each test
    const fs::path dir = tmp.path;
    std::string path;
};

TEST_F(PrefsFile, ValuesSurviveReopenWithTheirTypes) {
    {
        Preferences p(path);
        p.set("i", 42);
        p.set("f", 0.1f);
        p.set("s", std::string("1e40 text ' \" ; DROP TABLE prefs; --"));
        p.set("gone", 1);
        ASSERT_TRUE(p.commit());
        p.erase("gone");
        ASSERT_TRUE(p.commit());
    }
    Preferences p(path);
    EXPECT_EQ(p.get_int_value("i", 0), 42);
    EXPECT_EQ(p.get_float_value("f", 0), 0.1f) << "floats round-trip bit for bit";
    EXPECT_EQ(p.get_string_value("s", ""), "1e40 text ' \" ; DROP TABLE prefs; --");
    EXPECT_FALSE(p.has("gone"));
    EXPECT_EQ(p.get_float_value("i", -1.f), -1.f) << "another type reads as the default";
    EXPECT_EQ(p.get_string_value("i", "d"), "d");
}

TEST_F(PrefsFile, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        Preferences p(path);
        p.set("a", 1);
        p.set("b", 2);
        p.commit();
        p.clear();
        p.set("c", 3);
        p.commit();
    }
    Preferences p(path);
    EXPECT_FALSE(p.has("a"));
    EXPECT_FALSE(p.has("b"));
    EXPECT_EQ(p.get_int_value("c", 0), 3);
}

TEST_F(PrefsFile, UnreadableStoreIsMovedAsideNotDeleted) {
    {
        std::ofstream bad(path, std::ios::binary);
        bad << "this is not a database, it is a note the player left here";
    }
    Preferences p(path);
    EXPECT_TRUE(p.values().empty());
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
            aside = true;
            std::ifstream in(e.path());
            std::string first;
            in >> first;
            EXPECT_EQ(first, "this");
        }
    EXPECT_TRUE(aside);
    bool warned = false;
    for (auto& l : Log::lines()) warned |= l.find("unreadable") != std::string::npos;
    EXPECT_TRUE(warned);
    p.set("x", 1);
    EXPECT_TRUE(p.commit());
}

// Runs SQL on the store file through a connection of its own (another program touching the file).
void run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool moved_aside(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) return true;
    return false;
}

// A file whose prefs table is another program's (other columns, or a view) is set aside like a corrupt
// store; the game then writes to a fresh store of its own.
TEST_F(PrefsFile, ForeignPrefsTableIsSetAside) {
    const char* schemas[] = {
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, owner TEXT);",
        "CREATE TABLE other (k, v); CREATE VIEW prefs AS SELECT k AS key, 0 AS type, v AS value FROM other;",
        "CREATE TABLE prefs (name TEXT, data BLOB);",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        fs::remove_all(dir);
        fs::create_directories(dir);
        run_sql(path, schema);
        {
            Preferences p(path);
            EXPECT_TRUE(p.values().empty());
            p.set("coins", 5);
            EXPECT_TRUE(p.commit());
        }
        EXPECT_TRUE(moved_aside(dir));
        Preferences again(path);
        EXPECT_EQ(again.get_int_value("coins", 0), 5);
    }
}

// Stored integers beyond 32 bits read as the nearest int, so range checks see them out of range.
TEST_F(PrefsFile, IntegersBeyondThirtyTwoBitsReadAsTheNearestInt) {
    { Preferences p(path); }
    run_sql(path,
            "INSERT INTO prefs VALUES ('big', 0, 1099511627776), ('small', 0, -1099511627776),"
            " ('max', 0, 2147483647), ('min', 0, -2147483648), ('real', 0, 3.7);");
    Preferences p(path);
    EXPECT_EQ(p.get_int_value("big", 0), 2147483647);
    EXPECT_EQ(p.get_int_value("small", 0), -2147483647 - 1);
    EXPECT_EQ(p.get_int_value("max", 0), 2147483647);
    EXPECT_EQ(p.get_int_value("min", 0), -2147483647 - 1);
    EXPECT_EQ(p.get_int_value("real", 0), 3);
}

// Another program holding the store's write lock never stalls a frame: commits fail at once, the
// changes stay pending with one warning, and land once the lock is gone.
TEST_F(PrefsFile, ALockedStoreKeepsChangesPendingWithoutWaiting) {
    Preferences p(path);
    p.set("coins", 1);
    ASSERT_TRUE(p.commit());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    p.set("coins", 2);
    // A commit that waited for the lock would take the whole busy timeout (2 s), every time; the quickest
    // of ten frames' commits tells, even on a machine so loaded that some of them are held up.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int frame = 0; frame < 10; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(p.commit());
        quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(quickest, std::chrono::seconds(1));
    EXPECT_TRUE(p.dirty());
    int warnings = 0;
    for (auto& l : Log::lines()) warnings += l.find("cannot be written now") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(p.commit());
    EXPECT_FALSE(p.dirty());
    Preferences again(path);
    EXPECT_EQ(again.get_int_value("coins", 0), 2);
}

// A child process writes two keys together every frame and reports each committed frame; it is killed
// at random moments once it is writing. The store must open and hold a consistent frame no older than the
// last reported one, and each restarted writer must read the frame the store holds, never a fresh store.
TEST_F(PrefsFile, CrashCheckKilledWriterLosesAtMostTheLastFrame) {
    std::mt19937 rng(7);
    int previous = 0;  // the frame the store held after the round before
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::set_echo(false);
            Preferences p(path);
            // The first report is the frame the writer read at its start.
            int start = p.get_int_value("frame", 0);
            if (::write(fds[1], &start, sizeof start) != sizeof start) ::_exit(4);
            for (int f = start + 1;; ++f) {
                p.set("frame", f);
                p.set("copy", std::to_string(f));
                p.set("junk" + std::to_string(f % 50), static_cast<float>(f));
                // A commit never waits: a store busy for a moment takes the frame's changes at a later try.
                int tries = 0;
                while (!p.commit())
                    if (++tries == 100000) ::_exit(3);
                if (::write(fds[1], &f, sizeof f) != sizeof f) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // Wait for the writer's signals, not for time: a loaded machine may take long to start it. The kill
        // comes at a random moment after its first committed frame.
        int start = -1, first = 0;
        const bool started = ::read(fds[0], &start, sizeof start) == sizeof start;
        const bool writing = started && ::read(fds[0], &first, sizeof first) == sizeof first;
        if (writing) std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 120));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int last = first, f = 0;
        while (::read(fds[0], &f, sizeof f) == sizeof f) last = f;
        ::close(fds[0]);
        ASSERT_TRUE(writing) << "the writer stopped before its first frame, exit status " << status;
        EXPECT_EQ(start, previous) << "a restarted writer reads the frame the store held";
        Preferences p(path);
        // The last reported frame or the one after it, both keys together.
        int stored = p.get_int_value("frame", 0);
        EXPECT_GE(stored, last);
        EXPECT_LE(stored, last + 1);
        previous = stored;
        EXPECT_EQ(p.get_string_value("copy", ""), std::to_string(stored)) << "both keys of a frame land together";
    }
}

TEST(PrefsEngine, EngineCommitsOncePerFrameAndReadsDefaults) {
    EngineOptions o;
    Engine e(o);
    EXPECT_EQ(Preferences::get_int("missing", 7), 7);
    Preferences::set_int("k", 3);
    EXPECT_TRUE(e.preferences().dirty());
    e.step_frame(1.0 / 60);
    EXPECT_FALSE(e.preferences().dirty());
    EXPECT_EQ(Preferences::get_int("k"), 3);
    Preferences::delete_all();
    EXPECT_FALSE(Preferences::has_key("k"));
}

}  // namespace
