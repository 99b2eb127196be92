#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A returning player with 10000 coins on the home screen, first-visit screens behind them.
e2e::Session& at_home(e2e::Session& s) {
    return s.returning_player().scene("Home").pref(prefs::soft_currency, "10000");
}

// Before the first race the garage tab carries no badge, so there is nothing to click on it.
TEST(E2ETabs, TheGarageBadgeWaitsForTheFirstRace) {
    e2e::Session s;
    const e2e::Run r = at_home(s).seconds(2).script("at 1 click item_garage/badge_sign(Clone)\n").run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("nothing to click at 'item_garage/badge_sign(Clone)'"), std::string::npos)
        << r.output;
    EXPECT_TRUE(s.analytics_messages("select_tab").empty());
}

// After the first race the coins buy an upgrade, so the garage tab carries its badge; a click on the badge
// opens the garage. Each tab reports itself once when it opens; the map tab tapped while open reports
// nothing.
TEST(E2ETabs, TheGarageBadgeOpensTheGarageAndEveryTabThatOpensIsReportedOnce) {
    e2e::Session s;
    const e2e::Run r = at_home(s)
                           .pref(prefs::is_fist_time_play, 1)
                           .seconds(4)
                           .script(
                               "at 1 click item_garage/badge_sign(Clone)\n"
                               "at 1.5 click item_level\n"
                               "at 2 click item_shop\n"
                               "at 2.5 click item_map\n"
                               "at 3 click item_map\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    EXPECT_EQ(s.analytics_messages("select_tab"),
              (std::vector<std::string>{"garage", "level", "shop", "map"}))
        << r.output;
}

}  // namespace

namespace {

// The first race with coins for an upgrade: the game-over screen's home button carries its badge, and a
// click on the badge takes the player home.
TEST(E2ETabs, TheGameOverHomeButtonIsMarkedWhenAnUpgradeIsAffordable) {
    e2e::Session s;
    const e2e::Run r = at_home(s)
                           .seconds(38)
                           .script(
                               "at 1 click item_garage\n"
                               "at 1.5 click play_btn\n"
                               "at 2 press Right\n"
                               "at 30 release Right\n"
                               "at 32 click open_chest_btn\n"
                               "at 34 click ok_btn\n"
                               "at 36 click home_btn/badge_sign_gameover\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.scene(), "Home") << r.output;
    EXPECT_EQ(r.pref(prefs::level_stars(0)), 1) << "the run reached the first flag";
}

}  // namespace
