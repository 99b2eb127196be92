#pragma once
#include <string>

namespace game {

// The stored gift of one slot of the daily ladder: what its last claim paid. Slot n keeps the amount under
// n + "gift_day_data data" (whole-number text) and the kind under n + "gift_day_data is_hard" (1 for gold).
struct gift_day_record {
    // The slot, 1 to 4.
    int day = 1;
    // Gold units or coins, multiplier included.
    double amount = 0;
    // Gold (true) or coins (false).
    bool is_hard = false;

    gift_day_record(int day_, double amount_, bool is_hard_)
        : day(day_), amount(amount_), is_hard(is_hard_) {}

    static std::string data_key(int day);
    static std::string kind_key(int day);

    // Reads the slot's amount (0 when missing; a text that is no finite number reads as 0 with a warning
    // naming the key) and its kind (gold only for the value 1).
    void load();
    // Writes the amount with no decimals and the kind as 1 or 0.
    void save() const;
};

}  // namespace game
