#pragma once
#include "engine/core/Component.h"

namespace game {

// A wobble: one degree per effect tick, turning back once past max_angle either way (so it swings between
// +11 and -11 degrees), for time_length seconds of game time; then it straightens the object and removes
// itself.
class effect_shake : public engine::Component {
    ENGINE_COMPONENT(effect_shake)
public:
    float time_length = 3.f;
    float max_angle = 10.f;
    float tick_seconds = 0.02f;
    bool is_swinging_positive = true;

    void start() override;
    void update() override;

private:
    float time_last_step_ = 0.f;
    float time_start_ = 0.f;
};

}  // namespace game
