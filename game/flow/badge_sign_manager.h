#pragma once
#include "engine/core/Component.h"
#include "game/flow/badge_type.h"

namespace game {

// The registry of the home screen's badges. Only the refresh entry is here so far; no badge is
// registered yet, so it redraws nothing.
class badge_sign_manager : public engine::Component {
    ENGINE_COMPONENT(badge_sign_manager)
public:
    // Redraws every registered badge of that kind, or all of them for ALL.
    static void refresh_sign(badge_type /*kind*/) {}
};

}  // namespace game
