#pragma once
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "game/core/exchange_offer.h"
#include "game/core/level_info.h"
#include "game/core/reward_split.h"

namespace game {

// The player's wallet and every conversion of a dollar value into coins, gold and experience, plus the
// player level table that follows from the dollars earned in total. The balances live in the preference
// store and are read and written on every call; nothing is kept in memory.
class economy_helper {
public:
    economy_helper() = delete;

    static constexpr float SOFT_PER_USD_BASE = 100000.f;
    static constexpr float HARD_PER_USD = 12.5f;
    static const exchange_offer EXCHANGE_OFFER_1;
    static const exchange_offer EXCHANGE_OFFER_2;
    static const exchange_offer EXCHANGE_OFFER_3;
    // Daily gift values, one gold's worth of dollars times 1, 1.1, 1.2 and 1.3, in single precision.
    static const float DAILY_GIFT_USD_1;
    static const float DAILY_GIFT_USD_2;
    static const float DAILY_GIFT_USD_3;
    static const float DAILY_GIFT_USD_4;
    static const std::string EARNED_USD_KEY;

    // ---- balances ----
    static double get_soft();
    static void set_soft(double value);
    static void migrate_legacy_coins();
    static float get_hard();
    static void set_hard(float value);
    // The wallet's moves: coins and gold added or spent (a spend is not checked against the balance;
    // a caller that sells checks first). Coins are stored whole, as set_soft stores them.
    static void add_soft(double amount) { set_soft(get_soft() + amount); }
    static void spend_soft(double amount) { set_soft(get_soft() - amount); }
    static void add_hard(float amount) { set_hard(get_hard() + amount); }
    static void spend_hard(float amount) { set_hard(get_hard() - amount); }
    static float get_earned_usd();
    static void set_earned_usd(float value);
    // Adds to the lifetime earned dollars, then announces on_earned_usd_added so the shop screen, when
    // there is one, can follow a new level.
    static void add_earned_usd(float usd);
    // The shop screen listens from when it wakes.
    static inline engine::Signal<void()> on_earned_usd_added;

    // ---- conversions ----
    static float get_exp();
    static float get_usd_per_exp();
    static double get_soft_per_usd();
    static float get_usd_per_hard();
    static int get_hard_per_usd_whole();
    static double get_soft_per_hard_base();
    static reward_split split_reward(float usd, float hard_share);
    static int get_fixed_800() { return 800; }
    static void set_money_unit_noop(double, float) {}

    // ---- player level table ----
    // The 50 rows, index = level; built the first time it is used.
    static const std::vector<level_info>& level_table();
    static const level_info& get_current_level();
    static const level_info& get_next_level();
    static float get_usd_into_level();
    static float get_usd_to_next_level();
    static float get_level_progress();

    // ---- level markers ----
    static double get_last_view_gain();
    static void set_last_view_gain(double gain);
    static bool compare_last_view_gain();
    static int get_pending_level_bonus();
    static int get_last_level_bonus();
    static void set_last_level_bonus(int level);
};

}  // namespace game
