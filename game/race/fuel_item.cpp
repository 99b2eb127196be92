#include "game/race/fuel_item.h"

namespace game {

void fuel_item::renew() {
    is_snapped = false;
    set_active(true);
}

void fuel_item::set_active(bool active) { set_enabled(active); }

std::string fuel_item::ToString() const { return "[fuel_item: " + std::to_string(count_use) + "]"; }

}  // namespace game
