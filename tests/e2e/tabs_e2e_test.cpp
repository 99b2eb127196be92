#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "E2E.h"

namespace {

// A returning player with 10000 coins on the home screen, first-visit screens behind them.
const std::string kHome =
    " --scene Home --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'"
    " --pref SOFT_CURRENCY_1144=string:10000";

// The "message" of every "select_tab" event the run wrote, in order.
std::vector<std::string> tab_events(const e2e::TempDir& d) {
    std::vector<std::string> out;
    std::ifstream in(d.path / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("event", "") == "select_tab")
            out.push_back(e["parameters"].value("message", ""));
    }
    return out;
}

// Before the first race the garage tab carries no badge, so there is nothing to click on it.
TEST(E2ETabs, TheGarageBadgeWaitsForTheFirstRace) {
    e2e::TempDir d("tabs-badge");
    d.write("script.txt", "at 1 click item_garage/badge_sign(Clone)\n");
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + kHome + " --seconds 2 --script " +
                           d.file("script.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("nothing to click at 'item_garage/badge_sign(Clone)'"), std::string::npos)
        << r.output;
    EXPECT_TRUE(tab_events(d).empty());
}

// After the first race the coins buy an upgrade, so the garage tab carries its badge; a click on the badge
// opens the garage. Each tab reports itself once when it opens; the map tab tapped while open reports
// nothing.
TEST(E2ETabs, TheGarageBadgeOpensTheGarageAndEveryTabThatOpensIsReportedOnce) {
    e2e::TempDir d("tabs");
    d.write("script.txt",
            "at 1 click item_garage/badge_sign(Clone)\n"
            "at 1.5 click item_level\n"
            "at 2 click item_shop\n"
            "at 2.5 click item_map\n"
            "at 3 click item_map\n");
    auto r =
        e2e::run_game("--headless --data-dir " + d.path.string() + kHome + " --pref is_fist_time_play=int:1" +
                      " --seconds 4 --script " + d.file("script.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    EXPECT_EQ(tab_events(d), (std::vector<std::string>{"garage", "level", "shop", "map"})) << r.output;
}

}  // namespace

namespace {

// The first race with coins for an upgrade: the game-over screen's home button carries its badge, and a
// click on the badge takes the player home.
TEST(E2ETabs, TheGameOverHomeButtonIsMarkedWhenAnUpgradeIsAffordable) {
    e2e::TempDir d("tabs-game-over");
    d.write("script.txt",
            "at 1 click item_garage\n"
            "at 1.5 click play_btn\n"
            "at 2 press Right\n"
            "at 30 release Right\n"
            "at 32 click open_chest_btn\n"
            "at 34 click ok_btn\n"
            "at 36 click home_btn/badge_sign_gameover\n");
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + kHome + " --seconds 38 --script " +
                           d.file("script.txt") + " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("nothing to click at"), std::string::npos) << r.output;
    auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["scene"], "Home") << r.output;
    EXPECT_EQ(state["prefs"]["level_stars0"]["value"], 1) << "the run reached the first flag";
}

}  // namespace
