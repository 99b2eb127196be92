#pragma once
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/ui/popup_core.h"

namespace game {

// The control tutorial of the first home visits. Only its flag is here so far; the popup comes later.
class tutorial_GUI : public popup_core {
    ENGINE_COMPONENT(tutorial_GUI)
public:
    static constexpr const char* kKey = "tutorial show";

    // The tutorial's play control was used ("tutorial show" = 1; any other value counts as not yet).
    static bool is_show() { return engine::Preferences::get_int(kKey, 0) == 1; }
    static void set_is_show(bool v) { engine::Preferences::set_int(kKey, v ? 1 : 0); }
    // Opens the tutorial (for now the request is only logged).
    static void load() { engine::Log::info("tutorial_GUI.load"); }
};

}  // namespace game
