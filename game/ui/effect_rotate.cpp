/*
 * Rotates an object by an equal angle on each tick until the angle read back passes the end.
 */
#include "game/ui/effect_rotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/ui/effect_step_clock.h"

namespace game {

float read_back_angle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    // For example, -30 becomes 330. A tiny negative value can round up to exactly 360, which the
    // next line turns into 0.
    if (a < 0.f) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}

void effect_rotate::start() {
    time_last_step_ = engine::Time::time();
    step_count_total_ = time_duration / tick_seconds;
    // With the defaults, 45 degrees over 25 steps gives 1.8 degrees a step.
    step_size_ = (angle_end - angle_begin) / step_count_total_;
    transform()->set_local_rotation(angle_begin);
}

void effect_rotate::update() {
    if (!take_tick(time_last_step_, tick_seconds)) return;
    const float raw = transform()->local_rotation() + step_size_;
    transform()->set_local_rotation(raw);
    const float angle = read_back_angle(raw);
    if (is_reverse ? angle < angle_end : angle > angle_end) engine::destroy(this);
}

}  // namespace game
