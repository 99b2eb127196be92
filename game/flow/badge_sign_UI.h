#pragma once
#include "engine/core/Component.h"

namespace game {

// The badge picture's pulse: a short zoom every pulse_duration + pulse_gap seconds of game time, never
// stacked on a zoom that is still running.
class badge_sign_UI : public engine::Component {
    ENGINE_COMPONENT(badge_sign_UI)
public:
    // Game time at which the last pulse was due.
    float last_pulse_time = 0.f;
    float pulse_duration = 0.5f;
    float pulse_gap = 0.01f;

    void update() override;
};

}  // namespace game
