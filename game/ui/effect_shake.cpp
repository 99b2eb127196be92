/*
 * Swings an object's rotation back and forth by reading the angle after each step and reversing
 * the direction flag at the limits.
 */
#include "game/ui/effect_shake.h"

#include "engine/core/GameObject.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/effect_step_clock.h"

namespace game {

void effect_shake::start() {
    time_start_ = engine::Time::time();
    time_last_step_ = time_start_;
}

void effect_shake::update() {
    if (engine::Time::time() - time_start_ > time_length) {
        transform()->set_local_rotation(0.f);
        engine::destroy(this);
        return;
    }
    if (!take_tick(time_last_step_, tick_seconds)) return;
    const float raw = transform()->local_rotation() + (is_swinging_positive ? 1.f : -1.f);
    transform()->set_local_rotation(raw);
    const float angle = read_back_angle(raw);
    if (is_swinging_positive) {
        // Angles below 180 count as the positive side. Without that test, 350, which is -10, would
        // look like a swing past the limit.
        if (angle < 180.f && angle > max_angle) is_swinging_positive = false;
    } else {
        if (angle > 180.f && 360.f - angle > max_angle) is_swinging_positive = true;
    }
}

}  // namespace game
