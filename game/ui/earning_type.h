#pragma once

namespace game {

// What a flying reward particle credits when it reaches its counter.
enum class earning_type : int {
    NONE = 0,
    COIN = 1,
    GOLD = 2,
    EXP = 3,
    FUEL = 4,
};

// The type's name as it appears in the names of pooled particles ("COIN(3)").
inline const char* earning_type_name(earning_type t) {
    switch (t) {
        case earning_type::COIN:
            return "COIN";
        case earning_type::GOLD:
            return "GOLD";
        case earning_type::EXP:
            return "EXP";
        case earning_type::FUEL:
            return "FUEL";
        case earning_type::NONE:
            break;
    }
    return "NONE";
}

}  // namespace game
