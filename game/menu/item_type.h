#pragma once

namespace game {

// What a menu picker picks.
enum class item_type : int { Level = 0, Car = 1 };

}  // namespace game
