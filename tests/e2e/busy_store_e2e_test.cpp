#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <string>

#include "Background.h"
#include "E2E.h"

namespace {

// A returning player: 390 coins, two stars on the first map, the first screens and the consent behind.
const std::string kSeed =
    " --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1' --pref result_gdpr=int:1"
    " --pref SOFT_CURRENCY_1144=string:390 --pref level_stars0=int:2";

// Another program holds the store's lock as the game starts. The game starts at once (the consent
// screen waits a moment for the store, then asks), and once the lock is gone it reads the store, adds
// what the session earned (here the 50 coins a --pref gives before the first frame) and goes on to the
// returning player's screens: the consent screen leads on by itself, the home screen is drawn again.
TEST(E2EBusyStore, ALockedStoreAtStartUpIsReadOnceFreeAndTheSessionAdded) {
    struct Case {
        const char* name;
        const char* scene_arg;  // where the game starts
        const char* journal;
        const char* lock;
        const char* arrived;  // the line of the screen that shows the arrived progress
    } cases[] = {
        {"from the start, exclusive locking mode", "", "WAL",
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; SELECT count(*) FROM prefs;",
         "the consent was given before, going on"},
        {"on the home screen, an exclusive transaction", " --scene Home", "DELETE", "BEGIN EXCLUSIVE;",
         "the home screen shows it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::TempDir d("busy-store");
        auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1" + kSeed);
        ASSERT_EQ(r.exit_code, 0) << r.output;

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(d.file("prefs.sqlite").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, (std::string("PRAGMA journal_mode=") + c.journal).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);

        const pid_t pid = e2e::start_game(d, std::string(c.scene_arg) +
                                                 " --pref SOFT_CURRENCY_1144=string:50 --state-out " +
                                                 d.file("s.json"));
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(e2e::wait_for_line(d.file("log.txt"), "cannot be opened now"));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(e2e::wait_for_line(d.file("log.txt"), "is open now; this session's progress is added"));
        EXPECT_TRUE(e2e::wait_for_line(d.file("log.txt"), c.arrived));
        ::kill(pid, SIGTERM);
        EXPECT_EQ(e2e::wait_exit(pid), 0) << e2e::read_text(d.file("out.txt"));

        auto j = e2e::read_json(d.file("s.json"));
        EXPECT_NE(j["scene"], "GDPR");
        EXPECT_EQ(j["prefs"]["SOFT_CURRENCY_1144"]["value"], "440") << "390 stored + 50 earned";
        EXPECT_EQ(j["prefs"]["level_stars0"]["value"], 2);
        EXPECT_EQ(j["prefs"]["result_gdpr"]["value"], 1);
        r = e2e::run_game("--headless --data-dir " + d.path.string() + " --frames 1 --state-out " + d.file("t.json"));
        EXPECT_EQ(e2e::read_json(d.file("t.json"))["prefs"]["SOFT_CURRENCY_1144"]["value"], "440") << "stored";
    }
}

}  // namespace
