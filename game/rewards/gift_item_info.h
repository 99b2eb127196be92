#pragma once
#include <string>

namespace game {

// What one cell of the daily gift popup shows and reports.
struct gift_item_info {
    // "DAY 1" and so on, in the player's language.
    std::string label;
    // 2 for a gold gift, 5 for a coin gift.
    float multiplier = 1.f;
    // The day number sent with the claim event (the running day on the fourth cell).
    int day = 1;
};

}  // namespace game
