#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// A player at level 1 opens the level tab on the home screen and collects the level-up bonus.
TEST(E2ELevelPopup, LevelTabShowsTheNewGainAndCollectingPaysOneGold) {
    e2e::TempDir d("level-popup");
    d.write("script.txt",
            "at 1 click item_level\n"
            "at 2 click collect_container/collect_btn\n");
    const std::string seeded = " --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'";
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + " --scene Home" + seeded +
                           " --pref TAG_USD_SPEND_11234=float:0.5 --seconds 3 --script " +
                           d.file("script.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    const auto& prefs = state["prefs"];
    ASSERT_TRUE(prefs.contains("HARD_CURRENCY_1155")) << prefs.dump();
    EXPECT_EQ(prefs["HARD_CURRENCY_1155"]["value"], 1.0);
    ASSERT_TRUE(prefs.contains("last_level_bonus_815")) << prefs.dump();
    EXPECT_EQ(prefs["last_level_bonus_815"]["value"], 1);
    ASSERT_TRUE(prefs.contains("last_view_gain_percent_179")) << prefs.dump();
    EXPECT_EQ(prefs["last_view_gain_percent_179"]["value"], "10");
}

}  // namespace
