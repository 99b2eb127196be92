#include "game/core/shown_distance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberFormat.h"

namespace game {

int shown_distance::metres(double distance) {
    if (!std::isfinite(distance)) return 0;
    const double whole = engine::NumberFormat::round_half_even(std::clamp(distance, 0.0, 1e9));
    return static_cast<int>(whole);
}

std::string shown_distance::text(double distance) { return std::to_string(metres(distance)) + "m"; }

}  // namespace game
