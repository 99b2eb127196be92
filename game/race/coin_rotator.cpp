#include "game/race/coin_rotator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

float coin_rotator::width_for_angle(float degrees) {
    const float w = std::fabs(std::cos(degrees * engine::math::deg2rad));
    return w < 0.15f ? 0.15f : w;
}

void coin_rotator::start() {
    last_step_time = engine::Time::time();
    base_scale_x_ = transform()->local_scale().x;
}

void coin_rotator::step(float now) {
    if (!(now - last_step_time > step_interval)) return;
    last_step_time = now;
    // Within one turn the remainder is the angle itself: only a step past a whole turn needs the division.
    const float turned = y_angle + step_angle;
    y_angle = std::fabs(turned) < 360.f ? turned : std::fmod(turned, 360.f);
    step_count += 1;
    if (step_count % 6 == 0) last_step_time += 1.f;
    engine::Vec3 s = transform()->local_scale();
    s.x = base_scale_x_ * width_for_angle(y_angle);
    transform()->set_local_scale(s);
}

// Between two steps there is nothing to do: the spinner rests until shortly before the next one is due,
// then looks every frame until it takes it, so it steps in the very frame it would have stepped in had it
// looked every frame. (A race keeps every coin it laid out spinning, most of them waiting.)
void coin_rotator::update() {
    const float now = engine::Time::time();
    const double look_from = static_cast<double>(last_step_time) + static_cast<double>(step_interval) - kWakeEarly;
    if (static_cast<double>(now) < look_from) {
        rest_until(look_from);
        return;
    }
    step(now);
}

}  // namespace game
