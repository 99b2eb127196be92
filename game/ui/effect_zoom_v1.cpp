/*
 * Drives a grow-then-shrink pulse from the object's current scale and two flags that remember the
 * turn.
 */
#include "game/ui/effect_zoom_v1.h"

#include "engine/core/GameObject.h"
#include "game/ui/effect_step_clock.h"

namespace game {

void effect_zoom_v1::start() {
    time_last_step_ = engine::Time::time();
    step_count_total_ = time_duration / tick_seconds;
    // The step covers the way up plus the way back to 1: with the defaults, (0.2 + 1.2) / 25 =
    // 0.056.
    step_size_ = ((scale_end - 1.f) + (scale_end - scale_begin)) / step_count_total_;
    transform()->set_local_scale({scale_begin, scale_begin, scale_begin});
}

void effect_zoom_v1::update() {
    if (!take_tick(time_last_step_, tick_seconds)) return;
    float scale = transform()->local_scale().x;
    if (scale > scale_end && !is_peaked_) {
        is_shrinking_ = true;
        is_peaked_ = true;
    }
    if (is_shrinking_) {
        scale -= step_size_;
        // The last step usually lands below 1, for example 1.033 - 0.056 = 0.977, so the scale is
        // set to exactly 1 before the component goes.
        if (scale < 1.f) {
            transform()->set_local_scale({1.f, 1.f, 1.f});
            engine::destroy(this);
            return;
        }
    } else {
        scale += step_size_;
        // Just above the end, so that the next tick turns the pulse round.
        if (scale > scale_end) scale = scale_end + 0.001f;
    }
    transform()->set_local_scale({scale, scale, scale});
}

}  // namespace game
