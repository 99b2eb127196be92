#pragma once
#include "game/ui/badge_type.h"

namespace engine {
class GameObject;
}

namespace game {
class badge_sign;
}

namespace content {

// Registers the badge picture "vesk/prefab/racing/badge_sign": a small red disc with "!" that pulses, made
// under a badge's object at its top-right corner.
void register_badge_template();

// Puts a badge of `kind` on a button or tab; its picture comes and goes with the kind's rule.
game::badge_sign* add_badge(engine::GameObject* target, game::badge_type kind);

// Puts a badge of `kind` whose picture is the child "badge_sign_gameover", placed now and only shown or
// hidden from then on (it follows the state every frame).
game::badge_sign* add_toggled_badge(engine::GameObject* target, game::badge_type kind);

}  // namespace content
