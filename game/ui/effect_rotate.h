#pragma once
#include "engine/core/Component.h"

namespace game {

// Turns its object from angle_begin towards angle_end in fixed steps on the effect tick, and removes itself
// once the angle (read back between 0 and 360) has passed the end: above it, or below it when reversed.
// The last step is not corrected to the end angle.
class effect_rotate : public engine::Component {
    ENGINE_COMPONENT(effect_rotate)
public:
    float angle_begin = 0.f;
    float angle_end = 45.f;
    float time_duration = 0.5f;
    float tick_seconds = 0.02f;
    bool is_reverse = false;

    void start() override;
    void update() override;

private:
    float time_last_step_ = 0.f;
    float step_count_total_ = 0.f;
    float step_size_ = 0.f;
};

// A rotation in degrees brought into [0, 360).
float read_back_angle(float degrees);

}  // namespace game
