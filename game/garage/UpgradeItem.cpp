/*
 * Works out the coin prices of one upgrade from its rate, the selected vehicle's row in the level
 * table and a fixed currency factor.
 */
#include "game/garage/UpgradeItem.h"

#include <algorithm>

#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/race/upgrade_config.h"

namespace game {

float UpgradeItem::rate(upgrade_type type) {
    switch (type) {
        case upgrade_type::ENGINE:
            return 0.1f;
        case upgrade_type::WHEEL:
            return 0.04f;
        case upgrade_type::SUSPENSION:
            return 0.07f;
        case upgrade_type::FUEL:
            return 0.06f;
    }
    // Reached only by a value outside the four types; a rate of 0 makes all its prices 0.
    return 0.f;
}

std::vector<double> UpgradeItem::price() const {
    const float r = rate(type_upgrade);
    const int car = prefs::get(prefs::selected_car);
    const auto& table = economy_helper::level_table();
    // A stored vehicle beyond the table (bad data) is priced by the nearest row.
    const int last = static_cast<int>(table.size()) - 1;
    // The clamp needs a table with at least one row, as its upper bound would otherwise be -1.
    const int row = std::clamp(garage_selector_GUI::get_vehicle_level_required(car), 0, last);
    const double gain = table[static_cast<size_t>(row)].gain_percent;
    std::vector<double> out;
    out.reserve(upgrade_config::level_count);
    for (int level = 0; level < upgrade_config::level_count; ++level) {
        // Prices grow linearly: for ENGINE, level 0 uses 0.1 and level 4 uses 0.5, five times as
        // much.
        float step = r * static_cast<float>(level + 1);
        step = step * economy_helper::SOFT_PER_USD_BASE;
        out.push_back(gain * static_cast<double>(step));
    }
    return out;
}

}  // namespace game
