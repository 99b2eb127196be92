/*
 * Tests the wallet arithmetic: balances kept in the preferences, the table of 50 levels, and the
 * conversion of dollars into gold and coins. The total of earned dollars drives most of it, since
 * it decides the current level and the level decides the coin rate, so tests set that total first
 * and then ask for derived values. Many comparisons are exact on purpose, because the results
 * depend on single-precision rounding and on the order of the additions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/ui/shop_GUI.h"
#include "support/EngineFixture.h"

using engine::Preferences;
using game::economy_helper;

namespace {

namespace prefs = game::prefs;

class Wallet : public testsupport::EngineFixture {
protected:
    // Sets the total and does not add to it, so a test can move to any level directly, also
    // downwards.
    static void earned(float usd) { economy_helper::set_earned_usd(usd); }
};

TEST_F(Wallet, FreshInstallationHoldsNothing) {
    EXPECT_EQ(economy_helper::get_soft(), 0.0);
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    EXPECT_EQ(economy_helper::get_earned_usd(), 0.f);
    EXPECT_EQ(economy_helper::get_current_level().level, 0);
}

TEST_F(Wallet, CoinsAreStoredAsWholeNumberTextAndReadBackExactly) {
    // Rounded to the nearest whole number, not cut off: 1234.6 becomes "1235", and that is what is
    // read back.
    economy_helper::set_soft(1234.6);
    EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name), "1235");
    EXPECT_EQ(economy_helper::get_soft(), 1235.0);
    // Most of the larger values do not fit a 64-bit integer. They must still be written as plain
    // digits, without exponent, sign or point, and parse back to the very same double.
    const double values[] = {0, 7, 1e15, 123456789012345678.0, 1e40, 2e48, 1e49, 3.3e80};
    for (double v : values) {
        economy_helper::set_soft(v);
        const std::string text = Preferences::get_string(prefs::soft_currency.name);
        EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        EXPECT_EQ(economy_helper::get_soft(), v) << text;
    }
}

TEST_F(Wallet, LegacyCoinsReplaceTheNewerBalanceOnce) {
    // With both keys present the old integer wins: reading turns 500 into the new text and deletes
    // the old key. Were that key left in place, the 700 stored below would be replaced by 500 at
    // the next read.
    Preferences::set_int(prefs::legacy_coins.name, 500);
    Preferences::set_string(prefs::soft_currency.name, "9000");
    EXPECT_EQ(economy_helper::get_soft(), 500.0);
    EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name), "500");
    EXPECT_FALSE(Preferences::has_key(prefs::legacy_coins.name));
    economy_helper::set_soft(700);
    EXPECT_EQ(economy_helper::get_soft(), 700.0);
}

TEST_F(Wallet, CoinTextThatIsNoNumberReadsAsZeroWithOneWarning) {
    Preferences::set_string(prefs::soft_currency.name, "12abc-core-test");
    // Two reads, one warning. Reading leaves the damaged text in the store, and only a new balance
    // overwrites it.
    EXPECT_EQ(economy_helper::get_soft(), 0.0);
    EXPECT_EQ(economy_helper::get_soft(), 0.0);
    int warnings = 0;
    for (const std::string& line : engine::Log::lines())
        if (line.find("12abc-core-test") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name), "12abc-core-test");
    economy_helper::set_soft(42);
    EXPECT_EQ(economy_helper::get_soft(), 42.0);
}

TEST_F(Wallet, ConstantsInSinglePrecision) {
    // Compared bit for bit with single-precision literals. A constant held as a double, or
    // computed in another way, could differ in the last digit and fail here.
    EXPECT_EQ(economy_helper::DAILY_GIFT_USD_1, 0.0799999982f);
    EXPECT_EQ(economy_helper::DAILY_GIFT_USD_2, 0.0879999995f);
    EXPECT_EQ(economy_helper::DAILY_GIFT_USD_3, 0.0960000008f);
    EXPECT_EQ(economy_helper::DAILY_GIFT_USD_4, 0.1039999947f);
    EXPECT_EQ(economy_helper::get_usd_per_hard(), 0.08f);
    // One dollar buys 1 / 0.08 = 12.5 gold, and the half is dropped. In coins, one gold is worth
    // 0.08 * 100000 = 8000 at level 0.
    EXPECT_EQ(economy_helper::get_hard_per_usd_whole(), 12);
    EXPECT_EQ(economy_helper::get_soft_per_hard_base(), 8000.0);
    EXPECT_EQ(economy_helper::get_usd_per_exp(), 1.f / 24000.f);
    EXPECT_EQ(economy_helper::EXCHANGE_OFFER_2.price, 50.f);
    EXPECT_EQ(economy_helper::EXCHANGE_OFFER_3.bonus, 0.1f);
    EXPECT_EQ(economy_helper::EARNED_USD_KEY, "TAG_USD_SPEND_11234");
    EXPECT_EQ(economy_helper::get_fixed_800(), 800);
}

TEST_F(Wallet, CoinRateFollowsTheLevel) {
    EXPECT_EQ(economy_helper::get_soft_per_usd(), 100000.0);
    earned(0.5f);
    EXPECT_EQ(economy_helper::get_soft_per_usd(), 1000000.0);
    // Level 3 starts at a total of 1.8 and has a gain of 2000, so a dollar is worth 100000 * 2000
    // = 200000000 coins.
    earned(1.8f);  // level 3
    EXPECT_EQ(economy_helper::get_current_level().level, 3);
    EXPECT_EQ(economy_helper::get_soft_per_usd(), 200000000.0);
    earned(2.f);
    EXPECT_EQ(economy_helper::get_exp(), 48000.f);
}

TEST_F(Wallet, SplitRewardTable) {
    // The share limits how much may become gold, and only whole gold is paid; everything else
    // becomes coins. For 0.9 dollar with a share of 0.9, 0.81 may be gold: ten pieces take 0.80,
    // and the remaining 0.1 gives about 10000 coins. The long decimals come from a
    // single-precision remainder widened to double.
    struct Case {
        float usd, share;
        float hard_amount, usd_hard, usd_soft;
        double soft_amount;
    } cases[] = {
        {0.1f, 1.f, 1, 0.0799999982f, 0.0200000033f, 2000.0003278255463},
        {0.9f, 0.9f, 10, 0.799999952f, 0.1000000238f, 10000.002384185791},
        {0.05f, 1.f, 0, 0.f, 0.05f, 5000.0000745058060},
        {1.f, 1.f, 12, 0.959999979f, 0.0400000215f, 4000.0021457672119},
        {0.16f, 1.f, 2, 0.16f, 0.f, 0.0},
        {0.5f, 0.f, 0, 0.f, 0.5f, 50000.0},
    };
    for (const Case& c : cases) {
        const game::reward_split s = economy_helper::split_reward(c.usd, c.share);
        EXPECT_EQ(s.usd_total, c.usd) << c.usd;
        EXPECT_EQ(s.hard_amount, c.hard_amount) << c.usd;
        EXPECT_EQ(s.usd_hard, c.usd_hard) << c.usd;
        EXPECT_EQ(s.usd_soft, c.usd_soft) << c.usd;
        EXPECT_DOUBLE_EQ(s.soft_amount, c.soft_amount) << c.usd;
        // Ties the two coin fields together: dividing the coins by the level 0 rate must give back
        // the dollars behind them.
        EXPECT_EQ(s.usd_soft, static_cast<float>(s.soft_amount / 100000.0)) << c.usd;
    }
    EXPECT_EQ(economy_helper::split_reward(0.1f, 1.f).to_string(),
              "$0.1, 1 hard, 2000.00032782555 soft, $0.08 hard, $0.02 soft");
}

TEST_F(Wallet, SplitRewardPaysCoinsAtTheCurrentRate) {
    earned(0.5f);  // level 1: ten times the coins
    // 0.05 dollar is less than one gold costs, so all of it becomes coins, 50000 at this rate
    // instead of the 5000 of level 0.
    const game::reward_split s = economy_helper::split_reward(0.05f, 1.f);
    EXPECT_EQ(s.hard_amount, 0.f);
    EXPECT_DOUBLE_EQ(s.soft_amount, static_cast<double>(0.05f) * 1000000.0);
}

TEST(LevelTable, Rows) {
    const auto& rows = economy_helper::level_table();
    ASSERT_EQ(rows.size(), 50u);
    struct Row {
        int level;
        double gain;
        float request, total;
    } expected[] = {
        {0, 1, 0.f, 0.f},
        {1, 10, 0.5f, 0.5f},
        {2, 100, 0.6f, 1.10000002f},
        {3, 2000, 0.7f, 1.79999995f},
        {4, 10000, 0.8f, 2.5999999f},
        {5, 1e5, 0.9f, 3.5f},
        {6, 2e6, 1.f, 4.5f},
        {7, 1e7, 1.10000002f, 5.5999999f},
        {15, 2e15, 1.89999998f, 18.f},
        {16, 1e16, 2.f, 20.f},
        {47, 1e47, 5.0999999f, 131.600006f},
        {48, 2e48, 5.20000029f, 136.800003f},
        {49, 1e49, 5.30000019f, 142.100006f},
    };
    // Spot checks with written-out numbers. They pin the actual values, while the loop after them
    // checks the rule that connects neighbouring rows.
    for (const Row& r : expected) {
        const game::level_info& row = rows[static_cast<size_t>(r.level)];
        EXPECT_EQ(row.level, r.level);
        EXPECT_EQ(row.gain_percent, r.gain) << r.level;
        EXPECT_EQ(row.usd_request, r.request) << r.level;
        EXPECT_EQ(row.usd_request_total, r.total) << r.level;
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        const double base = std::pow(10.0, static_cast<double>(i));
        // The gain is ten to the power of the level, doubled at each multiple of three: 2000 for
        // level 3 and 2e48 for level 48. Row 0 is left out because it has no predecessor to add
        // to.
        EXPECT_EQ(rows[i].gain_percent, i % 3 == 0 ? 2 * base : base) << i;
        // Holds exactly only if the totals are summed row by row in single precision. Summing in
        // double and rounding at the end may give another last digit, and these totals are the
        // thresholds of the levels.
        EXPECT_EQ(rows[i].usd_request_total, rows[i - 1].usd_request_total + rows[i].usd_request) << i;
    }
    EXPECT_EQ(rows[49].to_string(), "level 49, gain_percent 1E+49, usd_request 5.3, usd_request_total 142.1");
}

TEST_F(Wallet, CurrentNextAndProgressTable) {
    // A total of 1.0 lies in level 1, which runs from 0.5 to 1.1: 0.5 is done, 0.1 is missing and
    // the progress is 0.5 / 0.6. At the top the next level is level 49 itself and progress is
    // measured against its own request of 5.3, so 145 stands 2.9 into it.
    struct Case {
        float earned;
        int current, next;
        float into, to_next, progress;
    } cases[] = {
        {0.f, 0, 1, 0.f, 0.5f, 0.f},
        {0.49f, 0, 1, 0.49f, 0.5f - 0.49f, 0.98f},
        {0.5f, 1, 2, 0.f, 0.6000000238f, 0.f},
        {1.f, 1, 2, 0.5f, 0.6f - 0.5f, 0.5f / 0.6f},
        {1.10000002f, 2, 3, 0.f, 0.7f, 0.f},
        {142.1000061f, 49, 49, 0.f, 5.30000019f, 0.f},
        // Past the top the distance stays at 0 and the progress at 1.
        {150.f, 49, 49, 150.f - 142.100006f, 0.f, 1.f},
        {145.f, 49, 49, 145.f - 142.100006f, 5.30000019f - (145.f - 142.100006f),
         (145.f - 142.100006f) / 5.30000019f},
    };
    for (const Case& c : cases) {
        earned(c.earned);
        EXPECT_EQ(economy_helper::get_current_level().level, c.current) << c.earned;
        EXPECT_EQ(economy_helper::get_next_level().level, c.next) << c.earned;
        EXPECT_EQ(economy_helper::get_usd_into_level(), c.into) << c.earned;
        EXPECT_EQ(economy_helper::get_usd_to_next_level(), c.to_next) << c.earned;
        EXPECT_EQ(economy_helper::get_level_progress(), c.progress) << c.earned;
    }
    // The amount into the top level is not capped: at 150 it is about 7.9, more than the 5.3 the
    // level asks for.
    EXPECT_NEAR(150.f - 142.100006f, 7.9f, 1e-5f);
}

TEST_F(Wallet, AddEarnedUsdAccumulatesInSinglePrecisionWithOrWithoutAShop) {
    economy_helper::add_earned_usd(0.1f);  // no shop screen in this scene
    economy_helper::add_earned_usd(0.2f);
    EXPECT_EQ(economy_helper::get_earned_usd(), 0.1f + 0.2f);
    // With a shop screen its coin prices follow the new level at once.
    auto* shop = engine::GameObject::create("shop")->add_component<game::shop_GUI>();
    auto* free_row = engine::GameObject::create("free_row")->add_component<engine::Text>();
    // Only this row gets a text, as it is the one price the test reads.
    shop->tab_1_item_1.amount_txt = free_row;
    ASSERT_EQ(game::shop_GUI::Instance.get(), shop);
    // Brings the total from 0.3 to 0.5, the threshold of level 1. The text must change within this
    // call, since no frame is run before it is read.
    economy_helper::add_earned_usd(0.2f);
    EXPECT_EQ(economy_helper::get_current_level().level, 1);
    EXPECT_EQ(free_row->text(), "100.0K");  // 0.1 dollar at level 1
}

TEST_F(Wallet, PendingLevelBonus) {
    // The marker is the last level already paid, and the bonus covers the levels after it up to
    // the current one. Each pays one gold per started ten: 1 for levels 1 to 9, 2 for 10 to 19, up
    // to 5 for 40 to 49. From 0 to level 12 that is 9 * 1 + 3 * 2 = 15. A marker above the current
    // level gives 0.
    struct Case {
        int marker;
        float earned;  // the total of the level reached
        int bonus;
    } cases[] = {
        {0, 0.f, 0},          {0, 3.5f, 5},          // level 5
        {0, 12.6000004f, 15},                        // level 12: nine 1s and three 2s
        {12, 12.6000004f, 0}, {12, 14.3000002f, 2},  // level 13
        {20, 12.6000004f, 0}, {0, 142.100006f, 9 + 20 + 30 + 40 + 50},
    };
    for (const Case& c : cases) {
        economy_helper::set_last_level_bonus(c.marker);
        earned(c.earned);
        EXPECT_EQ(economy_helper::get_pending_level_bonus(), c.bonus) << c.marker << " " << c.earned;
    }
    // Asking for the bonus does not move the marker: it still has the 0 set by the last row.
    EXPECT_EQ(economy_helper::get_last_level_bonus(), 0);
}

// A damaged marker: the largest int must not wrap round to a count from the smallest one, and a marker far
// below 0 pays only the levels that exist (0 to the current one).
TEST_F(Wallet, PendingLevelBonusSurvivesADamagedMarker) {
    earned(3.5f);  // level 5
    // Written straight into the preferences, as a damaged store would hold it, without going
    // through the setter.
    Preferences::set_int(prefs::last_level_bonus.name, std::numeric_limits<int>::max());
    EXPECT_EQ(economy_helper::get_pending_level_bonus(), 0);
    Preferences::set_int(prefs::last_level_bonus.name, std::numeric_limits<int>::min());
    // Level 0 counts here, unlike with a marker of 0, which marks that level as paid and leaves 5.
    EXPECT_EQ(economy_helper::get_pending_level_bonus(), 6);  // levels 0..5, one gold each
    Preferences::set_int(prefs::last_level_bonus.name, -1);
    EXPECT_EQ(economy_helper::get_pending_level_bonus(), 6);
}

TEST_F(Wallet, LastViewGainRoundTripsForEveryRow) {
    // The default of 1 equals the gain of level 0, so a new player has no change of gain to be
    // shown. At 0.5 dollar the current gain is 10 and the comparison fails until 10 is stored.
    EXPECT_EQ(economy_helper::get_last_view_gain(), 1.0);
    EXPECT_TRUE(economy_helper::compare_last_view_gain());
    earned(0.5f);
    EXPECT_FALSE(economy_helper::compare_last_view_gain());
    economy_helper::set_last_view_gain(10);
    EXPECT_TRUE(economy_helper::compare_last_view_gain());
    for (const game::level_info& row : economy_helper::level_table()) {
        earned(row.usd_request_total);
        // A row's total must lead to that same row. If rounding put it one level lower, the
        // comparisons below would use another row's gain.
        ASSERT_EQ(economy_helper::get_current_level().level, row.level);
        economy_helper::set_last_view_gain(row.gain_percent);
        EXPECT_EQ(Preferences::get_string(prefs::last_view_gain.name).find_first_not_of("0123456789"),
                  std::string::npos);
        EXPECT_TRUE(economy_helper::compare_last_view_gain()) << row.level;
        EXPECT_EQ(economy_helper::get_last_view_gain(), row.gain_percent) << row.level;
    }
}

}  // namespace
