#pragma once
#include "engine/core/Ref.h"
#include "game/ui/popup_core.h"

namespace game {

// The pause popup of a run (filled in with the HUD).
class pause_GUI : public popup_core {
    ENGINE_COMPONENT(pause_GUI)
public:
    static engine::Ref<pause_GUI> Instance;
    void awake() override;
};

}  // namespace game
