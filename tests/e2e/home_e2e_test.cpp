#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

int int_pref(const nlohmann::json& state, const std::string& key) {
    const auto& prefs = state["prefs"];
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
}

// A first launch as a player makes it: the consent screen, the garage, play, the gas held to the first
// flag, the chest, and home again. The next launch on the same folder goes straight home.
TEST(E2EHome, FirstLaunchFromConsentToTheFirstFlagAndHomeThenConsentIsSkipped) {
    e2e::TempDir d("home");
    d.write("first.txt",
            "at 0.5 click yes_btn\n"
            "at 0.8 click continue_btn\n"
            "at 1.5 click item_garage\n"
            "at 2 click play_btn\n"
            "at 2.5 press Right\n"
            "at 30 release Right\n"
            "at 32 click open_chest_btn\n"
            "at 34 click ok_btn\n"
            "at 36 click home_btn\n");
    const std::string seeded = " --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1'";
    auto r = e2e::run_game("--headless --data-dir " + d.path.string() + seeded + " --seconds 38 --script " +
                           d.file("first.txt") + " --state-out " + d.file("first.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto first = e2e::read_json(d.file("first.json"));
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["scene"], "Home") << r.output;
    EXPECT_EQ(int_pref(first, "result_gdpr"), 1);
    EXPECT_EQ(int_pref(first, "result_gdpr_sdk"), 1);
    EXPECT_EQ(int_pref(first, "level_stars0"), 1);
    EXPECT_EQ(int_pref(first, "NO2_amount_444"), 5);
    for (const char* key : {"EngineVolume", "MusicVolume"})
        EXPECT_EQ(first["prefs"][key]["value"], 1.0) << key;

    auto again = e2e::run_game("--headless --data-dir " + d.path.string() + " --seconds 1 --state-out " +
                               d.file("again.json"));
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(e2e::read_json(d.file("again.json"))["scene"], "Home") << again.output;
}

}  // namespace
