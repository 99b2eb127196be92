#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A player with 10000 coins and no video to watch: the garage, one engine level, a second try that the
// coins do not cover and so opens the shop, then back to the garage and into the first race.
TEST(E2EUpgrade, BuyAnEngineLevelThenTheShopForTheNextThenPlay) {
    e2e::Session s;
    s.settings("{\"video_availability\": \"none\"}");
    const std::string engine_btn = "Canvas/Home/Panel/UpgradeCar/slots/slot_engine/upgrade_btn";
    const e2e::Run r = s.returning_player()
                           .consented()
                           .pref(prefs::soft_currency, "10000")
                           .seconds(6)
                           .script(
                               "at 1 click item_garage\n"
                               "at 1.5 click " +
                               engine_btn +
                               "\n"
                               "at 2.5 click " +
                               engine_btn +
                               "\n"
                               "at 3 click item_garage\n"
                               "at 3.5 click play_btn\n")
                           .run();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::upgrade_engine(0)), 1) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::soft_currency), "0");
    EXPECT_EQ(r.pref(prefs::is_fist_time_play), 1);
    EXPECT_EQ(r.scene(), "Level0-1") << r.output;
    std::ifstream events(s.dir.file("analytics.jsonl"));
    std::stringstream all;
    all << events.rdbuf();
    EXPECT_NE(all.str().find(R"("event":"shop","parameters":{"message":"engine_upgrade"})"),
              std::string::npos)
        << "the second try opened the shop on its coin offers";
    EXPECT_NE(all.str().find(R"("event":"play","parameters":{"message":"level_0"})"), std::string::npos);
}

}  // namespace
