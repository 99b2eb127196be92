#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "game/rewards/gift_day_record.h"
#include "game/rewards/gift_item_info.h"

namespace game {

// The state behind one cell's claim button: what the cell shows, the amount its slot pays today and
// its worth in dollars, the slot's kind and the slot's stored record (the slot number is the record's
// day).
struct gift_claim_closure {
    gift_item_info info;
    double amount = 0;
    float usd = 0;
    bool is_hard = false;
    gift_day_record record{1, 0, false};

    // The home screen pays a claimed gift and records the claim; it listens to both from when it wakes.
    // can_pay answers whether a home screen lives now (false while nobody listens); pay gets the gift's
    // dollars, its label, whether it is gold, the slot and the multiplier.
    static inline engine::Signal<bool()> can_pay;
    static inline engine::Signal<void(float usd, const std::string& label, bool gold, int n, float multiplier)> pay;

    // Claims the slot: stores its record, lets the home screen pay and record the claim, then reports it
    // as the app event "DailyGiftCollected" and to analytics ("gift", the label with "_" for blanks, "").
    // Without a home screen nothing is stored or paid, so the gift stays available.
    void claim() const;
};

}  // namespace game
