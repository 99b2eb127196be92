#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Where the race's popups over the HUD go (play_GUI::Canvas_play): the parent of the HUD that woke last
// while it lives and has one, else the popup root. The HUD registers itself when it wakes; the pause
// popup, which the HUD opens, reads it here without including the HUD.
class hud_canvas {
public:
    static inline engine::Ref<engine::Component> hud;
    static engine::Transform* parent();
};

}  // namespace game
