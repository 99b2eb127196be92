#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "E2E.h"

namespace {

// A player with 10000 coins and no video to watch: the garage, one engine level, a second try that the
// coins do not cover and so opens the shop, then back to the garage and into the first race.
TEST(E2EUpgrade, BuyAnEngineLevelThenTheShopForTheNextThenPlay) {
    e2e::TempDir d("upgrade");
    d.write("settings.json", "{\"video_availability\": \"none\"}");
    const std::string engine_btn = "Canvas/Home/Panel/UpgradeCar/slots/slot_engine/upgrade_btn";
    d.write("script.txt",
            "at 1 click item_garage\n"
            "at 1.5 click " +
                engine_btn +
                "\n"
                "at 2.5 click " +
                engine_btn +
                "\n"
                "at 3 click item_garage\n"
                "at 3.5 click play_btn\n");
    const std::string seeded =
        " --pref 'result_gdpr=int:1' --pref 'tutorial show=int:1'"
        " --pref 'is_first_bonus aa=int:1' --pref 'SOFT_CURRENCY_1144=string:10000'";
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + seeded + " --seconds 6 --script " +
                           d.file("script.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    const auto& prefs = state["prefs"];
    EXPECT_EQ(prefs["Engine0"]["value"], 1) << prefs.dump();
    EXPECT_EQ(prefs["SOFT_CURRENCY_1144"]["value"], "0");
    EXPECT_EQ(prefs["is_fist_time_play"]["value"], 1);
    EXPECT_EQ(state["scene"], "Level0-1") << r.output;

    std::ifstream events(d.file("analytics.jsonl"));
    std::stringstream all;
    all << events.rdbuf();
    EXPECT_NE(all.str().find(R"("event":"shop","parameters":{"message":"engine_upgrade"})"),
              std::string::npos)
        << "the second try opened the shop on its coin offers";
    EXPECT_NE(all.str().find(R"("event":"play","parameters":{"message":"level_0"})"), std::string::npos);
}

}  // namespace
