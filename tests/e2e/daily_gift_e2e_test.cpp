#include <gtest/gtest.h>

#include <string>

#include "E2E.h"

namespace {

// The home screen of a player past the first visits (tutorial played, welcome gift taken): a tap on the
// gift button, then on the claim button of the card that offers one.
const char* kClaimScript =
    "at 1 click gift_btn\n"
    "at 2 click available_group/get_btn\n"
    "at 3 quit\n";

// One home visit at a given local time on the folder's data; the state it leaves (null when the run failed).
nlohmann::json visit_home(const e2e::TempDir& d, const std::string& clock, std::string* output = nullptr) {
    e2e::RunResult r =
        e2e::run_game("--headless --data-dir " + d.path.string() + " --scene Home --script " +
                      d.file("script.txt") + " --state-out " + d.file("state.json") +
                      " --pref \"tutorial show=int:1\" --pref \"is_first_bonus aa=int:1\" --clock " + clock);
    if (output) *output = r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;
    nlohmann::json j = e2e::read_json(d.file("state.json"));
    EXPECT_FALSE(j.is_discarded()) << r.output;
    return r.exit_code == 0 && !j.is_discarded() ? j : nlohmann::json();
}

std::string pref_text(const nlohmann::json& j, const std::string& key) {
    return j["prefs"].contains(key) ? j["prefs"][key]["value"].dump() : std::string("(none)");
}

// Three home visits on one data folder: a claim on the first day, the next day's claim, and a third visit
// that day that finds nothing to claim.
TEST(E2EDailyGift, OneClaimPerDayFromTheHomeScreen) {
    e2e::TempDir d("daily-gift");
    d.write("script.txt", kClaimScript);

    std::string output;
    nlohmann::json j = visit_home(d, "2024-03-05T18:56:51", &output);
    ASSERT_FALSE(j.is_null());
    EXPECT_EQ(j["prefs"]["HARD_CURRENCY_1155"]["value"], 2) << pref_text(j, "HARD_CURRENCY_1155");
    EXPECT_EQ(j["prefs"]["DAILY_REWARD_DATA"]["value"], "05_03_2024") << output;
    EXPECT_EQ(j["prefs"]["daily_reward_total_days"]["value"], 1);

    j = visit_home(d, "2024-03-06T09:00:00");
    ASSERT_FALSE(j.is_null());
    EXPECT_EQ(j["prefs"]["DAILY_REWARD_DATA"]["value"], "05_03_2024|06_03_2024");
    EXPECT_EQ(j["prefs"]["2gift_day_data data"]["value"], "44000");
    EXPECT_EQ(j["prefs"]["SOFT_CURRENCY_1144"]["value"], "44000") << pref_text(j, "SOFT_CURRENCY_1144");
    EXPECT_EQ(j["prefs"]["HARD_CURRENCY_1155"]["value"], 2);

    j = visit_home(d, "2024-03-06T21:30:00", &output);
    ASSERT_FALSE(j.is_null());
    EXPECT_EQ(j["prefs"]["DAILY_REWARD_DATA"]["value"], "05_03_2024|06_03_2024");
    EXPECT_EQ(j["prefs"]["daily_reward_total_days"]["value"], 2);
    EXPECT_EQ(j["prefs"]["SOFT_CURRENCY_1144"]["value"], "44000");
    EXPECT_NE(output.find("_________________ popup _ show _ gift_GUI"), std::string::npos) << output;
    EXPECT_NE(output.find("nothing to click at 'available_group/get_btn'"), std::string::npos)
        << "the popup offered no claim";
}

}  // namespace
