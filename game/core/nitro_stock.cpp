#include "game/core/nitro_stock.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_range.h"

namespace game {

// A damaged stored count can neither overflow a purchase or a use nor make a refill run for ever, and
// the stock shown fits beside its icon.
int nitro_stock::amount() { return prefs::get_within(prefs::NO2_amount, 0, prefs::shown_range::kNitro); }

void nitro_stock::set_amount(int v) { prefs::set(prefs::NO2_amount, v); }

int nitro_stock::max_amount() { return std::min(economy_helper::get_current_level().level + 2, 10); }

void nitro_stock::refill() {
    const float target = std::max(static_cast<float>(max_amount()) * 0.5f, 5.f);
    const float diff = target - static_cast<float>(amount());
    if (diff > 0) set_amount(amount() + static_cast<int>(engine::NumberFormat::round_half_even(diff)));
    on_refilled.emit();
}

}  // namespace game
