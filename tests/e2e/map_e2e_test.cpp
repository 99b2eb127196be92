#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// A player at level 1 with 12 gold and 10000 coins, no video to watch: drags the map cards to the
// fourth map and buys it for the gold, goes back, drags to the second map, which the level opens for
// free, and lands in the garage; buys an engine level and plays the second map. Each unlock opens the
// share popup, which the player closes.
TEST(E2EMaps, BuyAMapForGoldOpenOneFreeThenUpgradeAndPlayIt) {
    e2e::TempDir d("maps");
    d.write("settings.json", "{\"video_availability\": \"none\"}");
    // A drag of one card to the left: pressed on the next card, released a card further left.
    const std::string next_card = "pointer-down 1100 400\n";
    const std::string one_left = "pointer-up 500 400\n";
    d.write("script.txt",
            "at 1 " + next_card + "at 1.1 " + one_left + "at 1.2 " + next_card + "at 1.3 " + one_left +
                "at 1.4 " + next_card + "at 1.5 " + one_left +
                "at 2.2 tap 640 400\n"
                "at 3 click accept_btn\n"
                "at 3.6 click panel/close_btn\n"
                "at 4 click back_btn\n"
                // Two cards back to the right: pressed on the middle card, released a card further right.
                "at 4.5 pointer-down 640 400\n"
                "at 4.6 pointer-up 1240 400\n"
                "at 4.7 pointer-down 640 400\n"
                "at 4.8 pointer-up 1240 400\n"
                "at 5 tap 640 400\n"
                "at 5.5 click panel/close_btn\n"
                "at 6 click Canvas/Home/Panel/UpgradeCar/slots/slot_engine/upgrade_btn\n"
                "at 7 click play_btn\n");
    const std::string seeded =
        " --pref 'result_gdpr=int:1' --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'"
        " --pref 'TAG_USD_SPEND_11234=float:0.9' --pref 'HARD_CURRENCY_1155=float:12'"
        " --pref 'SOFT_CURRENCY_1144=string:10000'";
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + seeded + " --seconds 9 --script " +
                           d.file("script.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    const auto& prefs = state["prefs"];
    EXPECT_EQ(prefs["HARD_CURRENCY_1155"]["value"], 0.0) << prefs.dump();
    EXPECT_EQ(prefs["Level3"]["value"], 1);
    EXPECT_EQ(prefs["Level1"]["value"], 1);
    EXPECT_FALSE(prefs.contains("Level2")) << "only the two maps the player took";
    EXPECT_EQ(prefs["SelectedLevel"]["value"], 1);
    EXPECT_EQ(prefs["last_show_index_map"]["value"], 1);
    EXPECT_EQ(prefs["Engine0"]["value"], 1);
    EXPECT_EQ(state["scene"], "Level1-1") << r.output;
    EXPECT_NE(r.output.find("_________________ map _ unlock _ 3"), std::string::npos);
    EXPECT_NE(r.output.find("____________GoldSpend:Category_Map:Item_Map3:Count_12"), std::string::npos);
}

}  // namespace
