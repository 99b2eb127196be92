#pragma once
#include "engine/core/Component.h"

namespace game {

// The airborne-height label of the HUD (filled in with the HUD).
class fly_txt : public engine::Component {
    ENGINE_COMPONENT(fly_txt)
};

}  // namespace game
