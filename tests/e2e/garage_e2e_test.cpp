#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// A player with just enough coins buys the second vehicle in the garage and races it: the garage tab,
// a tap on the vehicle peeking in at the right edge, unlock, close the share popup of the new vehicle,
// play.
TEST(E2EGarage, UnlockTheSecondVehicleAndRaceIt) {
    e2e::TempDir d("garage");
    d.write("buy.txt",
            "at 0.5 click item_garage\n"
            "at 1.5 tap 1100 330\n"
            "at 3 click unlock_btn\n"
            "at 4.5 click panel/close_btn\n"
            "at 5.5 click play_btn\n");
    const std::string seeded =
        " --pref 'result_gdpr=int:1' --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'"
        " --pref 'SOFT_CURRENCY_1144=string:300001'";
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + seeded + " --seconds 8 --script " +
                           d.file("buy.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["scene"], "Level0-1") << r.output;
    const auto& prefs = state["prefs"];
    EXPECT_EQ(prefs["Car1"]["value"], 1);
    EXPECT_EQ(prefs["SelectedCar"]["value"], 1);
    EXPECT_EQ(prefs["SOFT_CURRENCY_1144"]["value"], "1");
}

}  // namespace
