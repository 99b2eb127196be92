#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace engine::math {

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.f / smooth_time;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_to = target;
    float max_change = max_speed * smooth_time;
    change = clamp(change, -max_change, max_change);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((original_to - current > 0.f) == (output > original_to)) {
        output = original_to;
        velocity = (output - original_to) / std::max(dt, 1e-6f);
    }
    return output;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed, float dt) {
    return {smooth_damp(current.x, target.x, velocity.x, smooth_time, max_speed, dt),
            smooth_damp(current.y, target.y, velocity.y, smooth_time, max_speed, dt),
            smooth_damp(current.z, target.z, velocity.z, smooth_time, max_speed, dt)};
}

}  // namespace engine::math
