/*
 * Keeps the current run's distance in static state shared by all callers and writes it to the
 * preferences at the end. begin_run must come first, as it resets the distance and gives
 * get_progress its divisor.
 */
#include "game/race/race_distance_record.h"

#include <string>

#include "game/core/pref_keys.h"
#include "game/core/stored_range.h"
#include "game/race/race_run.h"

namespace game {

float race_distance_record::level_length = 0;
int race_distance_record::distance = 0;
bool race_distance_record::is_new_best = false;

void race_distance_record::begin_run(float length) {
    level_length = length;
    distance = 0;
    is_new_best = false;
}

void race_distance_record::commit_distances() {
    const int map = race_run::selected_level();
    int best = prefs::get_within(prefs::best_distance(map), 0, prefs::shown_range::kDistance);
    // Decided before the store is overwritten; equalling the old best is not a new best.
    is_new_best = best < distance;
    if (is_new_best) prefs::set(prefs::best_distance(map), distance);
    prefs::set(prefs::last_distance(map), distance);
}

float race_distance_record::get_progress() { return static_cast<float>(distance) / level_length; }

}  // namespace game
