#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A player at level 1 with 12 gold and 10000 coins, no video to watch: drags the map cards to the
// fourth map and buys it for the gold, goes back, drags to the second map, which the level opens for
// free, and lands in the garage; buys an engine level and plays the second map. Each unlock opens the
// share popup, which the player closes.
TEST(E2EMaps, BuyAMapForGoldOpenOneFreeThenUpgradeAndPlayIt) {
    e2e::Session s;
    s.settings("{\"video_availability\": \"none\"}");
    // A drag of one card to the left: pressed on the next card, released a card further left.
    const std::string next_card = "pointer-down 1100 400\n";
    const std::string one_left = "pointer-up 500 400\n";
    const e2e::Run r =
        s.returning_player()
            .consented()
            .pref(prefs::earned_usd, 0.9)
            .pref(prefs::hard_currency, 12)
            .pref(prefs::soft_currency, "10000")
            .seconds(9)
            .script("at 1 " + next_card + "at 1.1 " + one_left + "at 1.2 " + next_card + "at 1.3 " +
                    one_left + "at 1.4 " + next_card + "at 1.5 " + one_left +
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
                    "at 7 click play_btn\n")
            .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::hard_currency), 0.0) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::level_unlocked(3)), 1);
    EXPECT_EQ(r.pref(prefs::level_unlocked(1)), 1);
    EXPECT_FALSE(r.has_pref(prefs::level_unlocked(2))) << "only the two maps the player took";
    EXPECT_EQ(r.pref(prefs::selected_level), 1);
    EXPECT_EQ(r.pref(prefs::last_show_index_map), 1);
    EXPECT_EQ(r.pref(prefs::upgrade_engine(0)), 1);
    EXPECT_EQ(r.scene(), "Level1-1") << r.output;
    EXPECT_NE(r.output.find("_________________ map _ unlock _ 3"), std::string::npos);
    EXPECT_NE(r.output.find("____________GoldSpend:Category_Map:Item_Map3:Count_12"), std::string::npos);
}

}  // namespace
