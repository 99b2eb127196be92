#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A player with just enough coins buys the second vehicle in the garage and races it: the garage tab,
// a tap on the vehicle peeking in at the right edge, unlock, close the share popup of the new vehicle,
// play.
TEST(E2EGarage, UnlockTheSecondVehicleAndRaceIt) {
    e2e::Session s;
    const e2e::Run r = s.returning_player()
                           .consented()
                           .pref(prefs::soft_currency, "300001")
                           .seconds(8)
                           .script(
                               "at 0.5 click item_garage\n"
                               "at 1.5 tap 1100 330\n"
                               "at 3 click unlock_btn\n"
                               "at 4.5 click panel/close_btn\n"
                               "at 5.5 click play_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.scene(), "Level0-1") << r.output;
    EXPECT_EQ(r.int_pref(prefs::car_unlocked(1)), 1);
    EXPECT_EQ(r.int_pref(prefs::selected_car), 1);
    EXPECT_EQ(r.pref(prefs::soft_currency), "1");
}

}  // namespace
