#pragma once
#include <string>

#include "engine/core/Preferences.h"

namespace game::prefs {

// How a key changed in a session that started before the store could be read meets the stored value:
// the wallet and the run counters add what the session earned, stars, bests, upgrades and unlocks keep
// the greater, the last distance is the session's, and everything else keeps what was stored.
engine::Preferences::Merge merge_rule(const std::string& key);

}  // namespace game::prefs
