#pragma once
#include "engine/core/Component.h"
#include "engine/core/Preferences.h"

namespace game {

// The map carousel of the garage. Only the last shown map, which the race-end events report, is here
// so far.
class map_selector : public engine::Component {
    ENGINE_COMPONENT(map_selector)
public:
    // "last_show_index_map" (0 when missing).
    static int last_show_index() { return engine::Preferences::get_int("last_show_index_map", 0); }
    static void set_last_show_index(int i) { engine::Preferences::set_int("last_show_index_map", i); }
};

}  // namespace game
