#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// A vehicle as data: body shape and mass, wheels and suspension, motor, look and engine sound. The root of
// every vehicle template sits where its wheels touch flat ground.
struct VehicleSpec {
    const char* name;                       // template "vesk/prefab/car/<name>"
    const char* engine_clip;                // sound asset under "vesk/sound/"
    std::vector<engine::Vec2> body_shape;   // convex outline in the body's frame
    std::vector<engine::Vec2> cabin_shape;  // drawn only
    float body_mass;                        // before the doubling at start
    engine::Vec2 center_of_mass;
    float angular_drag;
    float rear_x, front_x, wheel_y;  // wheel anchors in the body's frame
    float wheel_radius;
    float wheel_mass;
    float wheel_friction;
    float suspension_frequency;
    float suspension_damping;
    float motor_torque;
    bool support;  // the support torque on slopes
    float support_percent;
    engine::Vec2 head;  // the driver's head in the body's frame
    float head_radius;
    bool smoke;
    engine::Color paint;
    engine::Color trim;
    engine::Color tyre;
};

// Every vehicle, in garage order (vehicle i is row i).
const std::vector<VehicleSpec>& vehicle_table();

}  // namespace content
