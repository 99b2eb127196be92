#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Slow motion: sets the time scale to slow_percent for time_slow seconds of (slowed) game time, then back
// to 1. A slow_percent of 0 stops the clock for good, so callers give a positive value.
class effect_slow : public engine::Component {
    ENGINE_COMPONENT(effect_slow)
public:
    float slow_percent = 0.f;
    float time_slow = 1.f;

    void start() override;

private:
    engine::Routine wait_and_restore();
};

}  // namespace game
