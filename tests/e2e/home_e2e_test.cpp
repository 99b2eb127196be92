#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// A first launch as a player makes it: the consent screen, the garage, play, the gas held to the first
// flag, the chest, and home again. The next launch on the same folder goes straight home.
TEST(E2EHome, FirstLaunchFromConsentToTheFirstFlagAndHomeThenConsentIsSkipped) {
    e2e::Session s;
    const e2e::Run first = s.returning_player()
                               .seconds(38)
                               .script(
                                   "at 0.5 click yes_btn\n"
                                   "at 0.8 click continue_btn\n"
                                   "at 1.5 click item_garage\n"
                                   "at 2 click play_btn\n"
                                   "at 2.5 press Right\n"
                                   "at 30 release Right\n"
                                   "at 32 click open_chest_btn\n"
                                   "at 34 click ok_btn\n"
                                   "at 36 click home_btn\n")
                               .run();
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_TRUE(first.wrote_state());
    EXPECT_EQ(first.scene(), "Home") << first.output;
    EXPECT_EQ(first.int_pref(prefs::result_gdpr), 1);
    EXPECT_EQ(first.int_pref(prefs::result_gdpr_sdk), 1);
    EXPECT_EQ(first.int_pref(prefs::level_stars(0)), 1);
    EXPECT_EQ(first.int_pref(prefs::NO2_amount), 5);
    for (const auto& key : {prefs::engine_volume, prefs::music_volume})
        EXPECT_EQ(first.pref(key), 1.0) << key.name;

    const e2e::Run again = s.seconds(1).run();
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(again.scene(), "Home") << again.output;
}

}  // namespace
