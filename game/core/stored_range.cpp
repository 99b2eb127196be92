/*
 * Passes a value in range through unchanged and replaces any other, warning once per key and
 * printed value.
 */
#include "game/core/stored_range.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace game::prefs {

double within(const std::string& key, double value, double lo, double hi, double reset) {
    // NaN fails both comparisons and so goes on to the replacement below.
    if (value >= lo && value <= hi) return value;
    // The reset is clamped too: a reset of 5 in a range of 0 to 3 reads as 3.
    const double read = std::isnan(value) ? std::clamp(reset, lo, hi) : std::clamp(value, lo, hi);
    static std::set<std::pair<std::string, std::string>> reported;
    const std::string shown = engine::NumberFormat::general(value, 10);
    if (reported.emplace(key, shown).second)
        engine::Log::warning("stored value " + shown + " under " + engine::Log::quoted(key) + " is outside " +
                             engine::NumberFormat::general(lo, 15) + " to " + engine::NumberFormat::general(hi, 15) +
                             "; read as " + engine::NumberFormat::general(read, 15));
    return read;
}

}  // namespace game::prefs
