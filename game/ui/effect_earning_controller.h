#pragma once
#include "engine/core/Component.h"

namespace game {

// The pool of flying-reward particles on the canvas. Only the entry point that the money counters call
// when they wake is here so far; it has nothing to prepare yet.
class effect_earning_controller : public engine::Component {
    ENGINE_COMPONENT(effect_earning_controller)
public:
    static void init_or_refresh() {}
};

}  // namespace game
