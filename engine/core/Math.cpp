/*
 * Eases a value towards a target, one time step per call. The caller keeps the velocity between
 * calls, since each step reads it and writes it back. Points run the same step on each axis
 * separately.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace engine::math {

namespace {

// The spring's constants for one step: they depend on the smooth time and the step alone, so the three
// axes of a point share them.
struct Spring {
    float smooth_time, omega, exp;
    Spring(float smooth_time_, float dt) {
        smooth_time = std::max(0.0001f, smooth_time_);
        omega = 2.f / smooth_time;
        float x = omega * dt;
        // Approximates e^-x without an exponential call: x = 1 gives 1 / 2.715, about 0.368.
        exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

float damp(const Spring& s, float current, float target, float& velocity, float max_speed, float dt) {
    float change = current - target;
    float original_to = target;
    float max_change = max_speed * s.smooth_time;
    // Limits the gap the spring sees: max_speed 10 with smooth_time 0.5 allows at most 5 either
    // way.
    change = clamp(change, -max_change, max_change);
    target = current - change;
    float temp = (velocity + s.omega * change) * dt;
    velocity = (velocity - s.omega * temp) * s.exp;
    float output = target + (change + temp) * s.exp;
    // A step that crosses the real target from either side lands on it with zero velocity, which
    // prevents overshoot.
    if ((original_to - current > 0.f) == (output > original_to)) {
        output = original_to;
        velocity = (output - original_to) / std::max(dt, 1e-6f);
    }
    return output;
}

}  // namespace

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt) {
    return damp(Spring(smooth_time, dt), current, target, velocity, max_speed, dt);
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed, float dt) {
    const Spring s(smooth_time, dt);
    return {damp(s, current.x, target.x, velocity.x, max_speed, dt),
            damp(s, current.y, target.y, velocity.y, max_speed, dt),
            damp(s, current.z, target.z, velocity.z, max_speed, dt)};
}

}  // namespace engine::math
