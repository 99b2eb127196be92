#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <vector>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/FileLimit.h"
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

// Runs SQL on the store file through a connection of its own (another program touching the file).
void run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The copies set aside beside the store, by name.
std::vector<fs::path> set_aside_copies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if ((n.rfind("prefs.sqlite.corrupt-", 0) == 0 || n.rfind("prefs.sqlite.other-", 0) == 0) &&
            n.find("-wal") == std::string::npos && n.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int log_count(const std::string& part) {
    int n = 0;
    for (auto& l : Log::lines()) n += l.find(part) != std::string::npos;
    return n;
}

// Each fault of a store file as the game finds it at start-up: what is read from it, what is set aside
// (byte for byte as it was), and the one warning that says so. Every case then writes and reads back.
TEST_F(PrefsFile, StoreFaultsAtStartUp) {
    const std::string ours = "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        int coins_read;       // what the store gives for "coins" after opening (0: nothing read)
        const char* aside;    // the prefix of the copy set aside, or nullptr
        const char* warning;  // the one warning, or nullptr for none
    } cases[] = {
        {"a healthy store",
         [&](const std::string& p) { run_sql(p, ours + "INSERT INTO prefs VALUES ('coins', 0, 390);"); }, 390,
         nullptr, nullptr},
        {"a newer version's store with one more column",
         [&](const std::string& p) {
             run_sql(p,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, stamp TEXT);"
                     "INSERT INTO prefs VALUES ('coins', 0, 390, 'x');");
         },
         390, nullptr, nullptr},
        {"a note the player left in its place",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "this is not a database, it is a note";
         },
         0, "prefs.sqlite.corrupt-", "is unreadable"},
        {"a zero-byte file", [](const std::string& p) { std::ofstream(p, std::ios::binary).flush(); }, 0,
         "prefs.sqlite.corrupt-", "is an empty file"},
        {"another program's database",
         [](const std::string& p) {
             run_sql(p, "CREATE TABLE songs (title, artist); INSERT INTO songs VALUES (1, 2);");
         },
         0, "prefs.sqlite.other-", "another program's database"},
        {"a view named prefs",
         [](const std::string& p) {
             run_sql(p,
                     "CREATE TABLE other (k, v); CREATE VIEW prefs AS SELECT k AS key, 0 AS type, v AS value "
                     "FROM other;");
         },
         0, "prefs.sqlite.other-", "another program's database"},
        {"a prefs table of other columns",
         [](const std::string& p) { run_sql(p, "CREATE TABLE prefs (name TEXT, data BLOB);"); }, 0,
         "prefs.sqlite.other-", "another program's database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::clear();
        c.make(path);
        const std::string before = file_bytes(path);
        {
            Preferences p(path);
            EXPECT_EQ(p.get_int_value("coins", 0), c.coins_read);
            EXPECT_TRUE(p.loaded());
            p.set("coins", 5);
            EXPECT_TRUE(p.commit());
        }
        const auto copies = set_aside_copies(dir);
        if (c.aside) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(copies[0].filename().string().rfind(c.aside, 0), 0u) << copies[0];
            EXPECT_EQ(file_bytes(copies[0]), before) << "the copy is the file as it was, untouched";
        } else {
            EXPECT_TRUE(copies.empty());
        }
        EXPECT_EQ(log_count("preference store"), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_EQ(log_count(c.warning), 1);
        }
        Preferences again(path);
        EXPECT_EQ(again.get_int_value("coins", 0), 5);
    }
}

// Corrupt stores found one after another (within the same second) each keep their own copy.
TEST_F(PrefsFile, SetAsideCopiesNeverOverwriteEachOther) {
    for (int i = 0; i < 3; ++i) {
        std::ofstream(path, std::ios::binary) << "broken store number " << i;
        Preferences p(path);
    }
    const auto copies = set_aside_copies(dir);
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> contents;
    for (const auto& c : copies) contents.insert(file_bytes(c));
    EXPECT_EQ(contents, (std::set<std::string>{"broken store number 0", "broken store number 1",
                                               "broken store number 2"}));
}

// Keys of the test: "add_" adds what the session added, "max_" keeps the greater, "last_" is the
// session's, the rest keep what the store holds.
Preferences::Merge test_rule(const std::string& key) {
    if (key.rfind("add_", 0) == 0) return Preferences::Merge::Add;
    if (key.rfind("max_", 0) == 0) return Preferences::Merge::Max;
    if (key.rfind("last_", 0) == 0) return Preferences::Merge::Session;
    return Preferences::Merge::KeepStored;
}

// Commits as the frames do until the stored values have arrived; false after ten seconds.
bool commit_until_loaded(Preferences& p) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!p.loaded() && std::chrono::steady_clock::now() < give_up) {
        p.commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return p.loaded();
}

// Another program holding the store locked as the game starts (both ways it can be held): the game
// starts at once from nothing, keeps what the session earns, and once the lock is gone reads the store
// and merges the session into it: balances add, bests keep the greater, nothing stored is lost.
TEST_F(PrefsFile, BusyAtStartUpMergesTheSessionOnceTheStoreOpens) {
    struct Case {
        const char* name;
        const char* journal;
        const char* lock;
    } cases[] = {
        {"exclusive locking mode", "WAL", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"},
        {"an exclusive transaction", "DELETE", "BEGIN EXCLUSIVE;"},
    };
    Preferences::set_merge_rule(test_rule);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::clear();
        {
            Preferences p(path);
            p.set("add_coins", std::string("390"));
            p.set("add_gold", 4.5f);
            p.set("add_runs", 7);
            p.set("max_stars0", 2);
            p.set("max_best0", 300);
            p.set("last_distance0", 300);
            p.set("keep_gdpr", 1);
            p.set("untouched", std::string("stays"));
            ASSERT_TRUE(p.commit());
        }
        run_sql(path, std::string("PRAGMA journal_mode=") + c.journal);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        // The exclusive locking mode takes its lock at the first read and keeps it.
        sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);

        const auto start = std::chrono::steady_clock::now();
        Preferences p(path);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "no long wait at start";
        EXPECT_FALSE(p.loaded());
        EXPECT_EQ(log_count("cannot be opened now"), 1);
        // The session as the game plays it: it starts from defaults and earns.
        p.set("add_coins", std::string("50"));
        p.set("add_gold", 1.f);
        p.set("add_runs", 1);
        p.set("max_stars0", 1);
        p.set("max_best0", 500);
        p.set("last_distance0", 120);
        p.set("keep_gdpr", 0);
        p.set("new_key", 9);
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(p.commit());
        EXPECT_FALSE(p.loaded());

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(commit_until_loaded(p));
        EXPECT_EQ(p.arrivals(), 1u);
        EXPECT_TRUE(p.commit());
        EXPECT_EQ(p.get_string_value("add_coins", ""), "440");
        Preferences again(path);
        EXPECT_EQ(again.get_string_value("add_coins", ""), "440");
        EXPECT_FLOAT_EQ(again.get_float_value("add_gold", 0), 5.5f);
        EXPECT_EQ(again.get_int_value("add_runs", 0), 8);
        EXPECT_EQ(again.get_int_value("max_stars0", 0), 2);
        EXPECT_EQ(again.get_int_value("max_best0", 0), 500);
        EXPECT_EQ(again.get_int_value("last_distance0", 0), 120);
        EXPECT_EQ(again.get_int_value("keep_gdpr", 0), 1) << "a default never overwrites what was stored";
        EXPECT_EQ(again.get_string_value("untouched", ""), "stays");
        EXPECT_EQ(again.get_int_value("new_key", 0), 9);
    }
    Preferences::set_merge_rule(nullptr);
}

// A store that can be read but not set up for writing (a full disk: here a file-size limit below the
// size of the journal files) shows the stored progress rather than an empty profile.
TEST_F(PrefsFile, AStoreThatCannotBeWrittenAtStartIsStillRead) {
    {
        Preferences p(path);
        p.set("coins", 390);
        ASSERT_TRUE(p.commit());
    }
    const auto answer = testsupport::with_file_limit<3>(1024, [&]() -> std::array<int, 3> {
        Preferences p(path);
        return {p.loaded() ? 1 : 0, p.get_int_value("coins", 0), log_count("cannot be written now")};
    });
    EXPECT_EQ(answer[0], 1) << "the stored values were read";
    EXPECT_EQ(answer[1], 390);
    EXPECT_EQ(answer[2], 1) << "one warning says the store cannot be written";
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
