#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A player on the menu scene, from a fresh data folder with some coins already earned: picks the second
// vehicle, buys and selects it, buys one engine level and starts the race.
TEST(E2ETemplateMenu, BuyAVehicleAndAnUpgradeThenRace) {
    e2e::Session s;
    const std::string shot = s.dir.file("upgrades.png");
    const int seed = 2500;
    const e2e::Run r = s.scene("TemplateMenu")
                           .seconds(3)
                           .pref(prefs::soft_currency, std::to_string(seed))
                           .script(
                               "at 0.3 click Canvas/MainMenu/play_btn\n"
                               "at 0.5 click Canvas/LevelPicker/select_btn\n"
                               "at 0.7 click Canvas/CarPicker/next_btn\n"
                               "at 0.9 click Canvas/CarPicker/buy_btn\n"
                               "at 1.1 click Canvas/CarPicker/select_btn\n"
                               "at 1.3 click Canvas/UpgradeMenu/engine_row/buy_btn\n"
                               "at 1.5 screenshot " +
                               shot +
                               "\n"
                               "at 1.6 click Canvas/UpgradeMenu/start_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state()) << r.output;
    EXPECT_EQ(r.scene(), "Level0-1") << r.output;
    EXPECT_EQ(r.pref(prefs::car_unlocked(1)), 3);
    EXPECT_EQ(r.pref(prefs::selected_car), 1);
    EXPECT_EQ(r.pref(prefs::upgrade_engine(1)), 1);
    // The first run's 10000 coins, less the vehicle (5000) and the first engine level (400).
    EXPECT_EQ(r.pref(prefs::soft_currency), std::to_string(seed + 10000 - 5000 - 400));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
