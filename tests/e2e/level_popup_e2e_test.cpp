/*
 * Runs the game with a prepared save and a timed click script, then checks the preferences it
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A player at level 1 opens the level tab on the home screen and collects the level-up bonus.
TEST(E2ELevelPopup, LevelTabShowsTheNewGainAndCollectingPaysOneGold) {
    // The last click comes at 2 s of a 3 s run, which leaves a second for the bonus to be paid and
    // saved.
    e2e::Session s;
    const e2e::Run r = s.returning_player()
                           .scene("Home")
                           .pref(prefs::earned_usd, 0.5)
                           .seconds(3)
                           .script(
                               "at 1 click item_level\n"
                               "at 2 click collect_container/collect_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    // Each key is checked for presence before its value, so a missing one stops the test and
    // prints the saved preferences.
    ASSERT_TRUE(r.has_pref(prefs::hard_currency)) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::hard_currency), 1.0);
    ASSERT_TRUE(r.has_pref(prefs::last_level_bonus)) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::last_level_bonus), 1);
    ASSERT_TRUE(r.has_pref(prefs::last_view_gain)) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::last_view_gain), "10");
}

}  // namespace
