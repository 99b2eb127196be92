#include "game/race/coin_item.h"

namespace game {

void coin_item::random_setup(engine::Vec3, GameManager*) {}

void coin_item::set_active(bool active) { set_enabled(active); }

std::string coin_item::ToString() const { return "[coin_item: " + std::to_string(count_use) + "]"; }

}  // namespace game
