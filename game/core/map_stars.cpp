/*
 * Keeps no counts of its own: reads and writes go to one preference key per map.
 */
#include "game/core/map_stars.h"

#include <algorithm>

#include "game/core/pref_keys.h"
#include "game/core/stored_range.h"

namespace game {

int map_stars::get(int map) {
    // made_once builds a map's key text once and reuses it.
    return prefs::get_within_kept(prefs::made_once(prefs::level_stars, map), 0, prefs::shown_range::kStars);
}

void map_stars::set(int map, int stars) { prefs::set(prefs::level_stars(map), stars); }

int map_stars::collected() {
    int sum = 0;
    for (int m = 0; m < kMaps; ++m) sum += get(m);
    return sum;
}

}  // namespace game
