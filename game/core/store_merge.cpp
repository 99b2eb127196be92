/*
 * Tests a key against exact names and against families made of a head and a number. The first
 * match decides, and a key that matches nothing keeps the stored value.
 */
#include "game/core/store_merge.h"

#include <cctype>

#include "game/core/pref_keys.h"

namespace game::prefs {

namespace {

// The key is head followed by a decimal number (a map or a vehicle), and nothing else.
bool numbered_key(const std::string& key, const char* head) {
    const std::string h(head);
    // A key no longer than the head has no number after it, so the bare head is no match.
    if (key.size() <= h.size() || key.compare(0, h.size(), h) != 0) return false;
    // A head followed by "12" passes, one followed by "1a" does not. The cast keeps isdigit
    // defined for bytes above 127.
    for (size_t i = h.size(); i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    return true;
}

}  // namespace

engine::Preferences::Merge merge_rule(const std::string& key) {
    using Merge = engine::Preferences::Merge;
    if (key == soft_currency.name || key == hard_currency.name || key == earned_usd.name ||
        key == count_play_finish.name)
        return Merge::Add;
    if (numbered_key(key, last_distance.head)) return Merge::Session;
    for (const auto* family : {&level_stars, &best_distance, &upgrade_engine, &upgrade_speed,
                               &upgrade_suspension, &upgrade_fuel, &car_unlocked, &level_unlocked})
        if (numbered_key(key, family->head)) return Merge::Max;
    if (key == result_gdpr.name || key == tutorial_show.name || key == is_first_bonus.name) return Merge::Max;
    return Merge::KeepStored;
}

}  // namespace game::prefs
