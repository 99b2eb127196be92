#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <string>

#include "Background.h"
#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A returning player: 390 coins, two stars on the first map, the first screens and the consent behind.
e2e::Session& seeded(e2e::Session& s) {
    return s.returning_player().consented().pref(prefs::soft_currency, "390").pref(prefs::level_stars(0), 2);
}

// Another program holds the store's lock as the game starts. The game starts at once (the consent
// screen waits a moment for the store, then asks), and once the lock is gone it reads the store, adds
// what the session earned (here the 50 coins a --pref gives before the first frame) and goes on to the
// returning player's screens: the consent screen leads on by itself, the home screen is drawn again.
TEST(E2EBusyStore, ALockedStoreAtStartUpIsReadOnceFreeAndTheSessionAdded) {
    struct Case {
        const char* name;
        const char* scene;  // where the game starts ("" for the start scene)
        const char* journal;
        const char* lock;
        const char* arrived;  // the line of the screen that shows the arrived progress
    } cases[] = {
        {"from the start, exclusive locking mode", "", "WAL",
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; SELECT count(*) FROM prefs;",
         "the consent was given before, going on"},
        {"on the home screen, an exclusive transaction", "Home", "DELETE", "BEGIN EXCLUSIVE;",
         "the home screen shows it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Session s;
        const e2e::Run seeding = seeded(s).frames(1).run();
        ASSERT_EQ(seeding.exit_code, 0) << seeding.output;

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(s.dir.file("prefs.sqlite").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, (std::string("PRAGMA journal_mode=") + c.journal).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);

        if (*c.scene) s.scene(c.scene);
        const pid_t pid = s.pref(prefs::soft_currency, "50").start();
        ASSERT_GT(pid, 0);
        const std::string log = s.dir.file("log.txt");
        EXPECT_TRUE(e2e::wait_for_line(log, "cannot be opened now"));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(e2e::wait_for_line(log, "is open now; this session's progress is added"));
        EXPECT_TRUE(e2e::wait_for_line(log, c.arrived));
        ::kill(pid, SIGTERM);
        const e2e::Run r = s.finish(pid);
        EXPECT_EQ(r.exit_code, 0) << r.output;

        ASSERT_TRUE(r.wrote_state());
        EXPECT_NE(r.scene(), "GDPR");
        EXPECT_EQ(r.pref(prefs::soft_currency), "440") << "390 stored + 50 earned";
        EXPECT_EQ(r.pref(prefs::level_stars(0)), 2);
        EXPECT_EQ(r.pref(prefs::result_gdpr), 1);
        EXPECT_EQ(s.frames(1).run().pref(prefs::soft_currency), "440") << "stored";
    }
}

}  // namespace
