#pragma once
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ui/popup_core.h"

namespace game {

// The settings popup. Only its entry points are here so far: the popup itself, which reads as none
// while no popup exists, and the opening, which is only logged.
class settings_GUI : public popup_core {
    ENGINE_COMPONENT(settings_GUI)
public:
    static inline engine::Ref<settings_GUI> Instance;

    void awake() override { Instance = this; }
    static void load() { engine::Log::info("settings_GUI.load"); }
};

}  // namespace game
