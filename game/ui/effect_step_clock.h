#pragma once
#include "engine/core/Engine.h"

namespace game {

// The fixed tick of the stepped effects: true (and the step time moved to now) when more than `tick`
// seconds of game time have passed since the last step. Called once per frame, so an effect makes at most
// one step per frame whatever the frame time.
inline bool take_tick(float& last_step_time, float tick) {
    const float now = engine::Time::time();
    if (now - last_step_time > tick) {
        last_step_time = now;
        return true;
    }
    return false;
}

}  // namespace game
