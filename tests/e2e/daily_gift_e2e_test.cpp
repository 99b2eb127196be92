#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

namespace prefs = game::prefs;

// The home screen of a player past the first visits (tutorial played, welcome gift taken): a tap on the
// gift button, then on the claim button of the card that offers one.
const char* kClaimScript =
    "at 1 click gift_btn\n"
    "at 2 click available_group/get_btn\n"
    "at 3 quit\n";

// One home visit at a given local time on the session's data.
e2e::Run visit_home(e2e::Session& s, const std::string& clock) {
    e2e::Run r = s.returning_player().scene("Home").script(kClaimScript).clock(clock).run();
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(r.wrote_state()) << r.output;
    return r;
}

// Three home visits on one data folder: a claim on the first day, the next day's claim, and a third visit
// that day that finds nothing to claim.
TEST(E2EDailyGift, OneClaimPerDayFromTheHomeScreen) {
    e2e::Session s;
    e2e::Run r = visit_home(s, "2024-03-05T18:56:51");
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::hard_currency), 2) << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::daily_reward_data), "05_03_2024") << r.output;
    EXPECT_EQ(r.pref(prefs::daily_reward_total_days), 1);

    r = visit_home(s, "2024-03-06T09:00:00");
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::daily_reward_data), "05_03_2024|06_03_2024");
    EXPECT_EQ(r.pref(prefs::gift_day_data(2)), "44000");
    EXPECT_EQ(r.pref(prefs::soft_currency), "44000") << r.prefs_text();
    EXPECT_EQ(r.pref(prefs::hard_currency), 2);

    r = visit_home(s, "2024-03-06T21:30:00");
    ASSERT_TRUE(r.wrote_state());
    EXPECT_EQ(r.pref(prefs::daily_reward_data), "05_03_2024|06_03_2024");
    EXPECT_EQ(r.pref(prefs::daily_reward_total_days), 2);
    EXPECT_EQ(r.pref(prefs::soft_currency), "44000");
    EXPECT_NE(r.output.find("_________________ popup _ show _ gift_GUI"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing to click at 'available_group/get_btn'"), std::string::npos)
        << "the popup offered no claim";
}

}  // namespace
