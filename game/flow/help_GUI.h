#pragma once
#include "engine/core/Log.h"
#include "game/ui/popup_core.h"

namespace game {

// The help popup of the settings screen, which leads back into the control tutorial. Only its opening is
// here so far, and it is only logged.
class help_GUI : public popup_core {
    ENGINE_COMPONENT(help_GUI)
public:
    static void load() { engine::Log::info("help_GUI.load"); }
};

}  // namespace game
