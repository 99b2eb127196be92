#pragma once
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/ui/popup_core.h"

namespace game {

// The welcome gift of the first home visits after the tutorial. Only its flag is here so far; the popup
// comes later.
class first_bonus_GUI : public popup_core {
    ENGINE_COMPONENT(first_bonus_GUI)
public:
    static constexpr const char* kKey = "is_first_bonus aa";

    // The gift was taken ("is_first_bonus aa" = 1; any other value counts as not yet).
    static bool is_first_bonus() { return engine::Preferences::get_int(kKey, 0) == 1; }
    static void set_is_first_bonus(bool v) { engine::Preferences::set_int(kKey, v ? 1 : 0); }
    // Opens the gift (for now the request is only logged).
    static void load() { engine::Log::info("first_bonus_GUI.load"); }
};

}  // namespace game
