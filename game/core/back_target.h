#pragma once
#include <string>

namespace game {

// Where the home screen's back button leads.
enum class back_target {
    NONE = 0,
    MAP = 1,
    GARAGE = 2,
    RANK = 3,
    SHOP = 4,
    DAILY_GIFT = 5,
};

// The value's name as written above ("GARAGE"); the analytics of the back button report it.
inline std::string back_target_name(back_target t) {
    switch (t) {
        case back_target::NONE:
            return "NONE";
        case back_target::MAP:
            return "MAP";
        case back_target::GARAGE:
            return "GARAGE";
        case back_target::RANK:
            return "RANK";
        case back_target::SHOP:
            return "SHOP";
        case back_target::DAILY_GIFT:
            return "DAILY_GIFT";
    }
    return std::to_string(static_cast<int>(t));
}

}  // namespace game
