/*
 * Rates a position against three flags in ascending x, where standing exactly on a flag counts as
 * passing it.
 */
#include "game/race/race_run.h"

#include "game/core/pref_keys.h"

namespace game {

int race_run::stars_at(float x, float f1, float f2, float f3) {
    if (x < f1) return 0;
    if (x < f2) return 1;
    if (x < f3) return 2;
    return 3;
}

int race_run::selected_level() { return prefs::get_kept(prefs::selected_level); }

}  // namespace game
