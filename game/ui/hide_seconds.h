#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Hides its object (scale 0) and pops it in silently after seconds_wait seconds of game time, then
// removes itself.
class hide_seconds : public engine::Component {
    ENGINE_COMPONENT(hide_seconds)
public:
    float seconds_wait = 1.f;

    void start() override;
    engine::Routine wait_and_show();
};

}  // namespace game
