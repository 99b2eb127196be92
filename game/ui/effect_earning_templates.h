#pragma once

namespace game {

// Where the templates of the flying rewards' particles are: the particles use them, and the pool builds
// them ahead of the first reward.
struct effect_earning_templates {
    static constexpr const char* kCoin = "effect/coins/coin_effect";
    static constexpr const char* kGold = "effect/gold/gold_effect";
    static constexpr const char* kExp = "effect/exp/exp_effect";
    static constexpr const char* kFuel = "effect/fuel/fuel_effect";
};

}  // namespace game
