#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// A player on the menu scene, from a fresh data folder with some coins already earned: picks the second
// vehicle, buys and selects it, buys one engine level and starts the race.
TEST(E2ETemplateMenu, BuyAVehicleAndAnUpgradeThenRace) {
    e2e::TempDir d("template-menu");
    d.write("s.txt",
            "at 0.3 click Canvas/MainMenu/play_btn\n"
            "at 0.5 click Canvas/LevelPicker/select_btn\n"
            "at 0.7 click Canvas/CarPicker/next_btn\n"
            "at 0.9 click Canvas/CarPicker/buy_btn\n"
            "at 1.1 click Canvas/CarPicker/select_btn\n"
            "at 1.3 click Canvas/UpgradeMenu/engine_row/buy_btn\n"
            "at 1.5 screenshot " +
                d.file("upgrades.png") +
                "\n"
                "at 1.6 click Canvas/UpgradeMenu/start_btn\n");
    const int seed = 2500;
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() +
                           " --scene TemplateMenu --seconds 3 --pref SOFT_CURRENCY_1144=string:" +
                           std::to_string(seed) + " --script " + d.file("s.txt") + " --state-out " +
                           d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded()) << r.output;
    EXPECT_EQ(state["scene"], "Level0-1") << r.output;
    const auto& prefs = state["prefs"];
    EXPECT_EQ(prefs["Car1"]["value"], 3);
    EXPECT_EQ(prefs["SelectedCar"]["value"], 1);
    EXPECT_EQ(prefs["Engine1"]["value"], 1);
    // The first run's 10000 coins, less the vehicle (5000) and the first engine level (400).
    EXPECT_EQ(prefs["SOFT_CURRENCY_1144"]["value"], std::to_string(seed + 10000 - 5000 - 400));
    EXPECT_TRUE(std::filesystem::exists(d.file("upgrades.png")));
}

}  // namespace
