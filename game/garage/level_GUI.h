#pragma once
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ui/popup_core.h"

namespace game {

// The player-level popup. Only the closing entry of the home panels is here so far.
class level_GUI : public popup_core {
    ENGINE_COMPONENT(level_GUI)
public:
    static inline engine::Ref<level_GUI> Instance;

    void awake() override { Instance = this; }
    // Opens the popup (its content comes with the popup; for now the request is only logged).
    static void load() { engine::Log::info("level_GUI.load"); }
    // Closes the popup when there is one.
    static void close_static() {
        if (level_GUI* l = Instance.get()) l->close();
    }
};

}  // namespace game
