#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// The colour a drawn part takes: from the vehicle's own paint and trim, or a common material.
enum class PartTone { Paint, PaintDark, PaintLight, Trim, Dark, Metal, Glass, Lamp, TailLamp, Flame, Decal };

// One drawn part of a vehicle: a polygon in the body's frame. Drawn only; the colliders never see it.
struct VehiclePart {
    const char* name;
    std::vector<engine::Vec2> points;
    PartTone tone;
    // Drawing order among the vehicle's sprites: behind the driver 0, driver 2 to 4, body 5, on the
    // body 6, wheels 7 to 9, over the wheels 10. Parts of one order draw in the order listed.
    int order;
};

// How a vehicle drives: its colliders, masses, wheels, suspension, motor and the driver's head. Lengths
// in metres, masses in kilograms, in the body's frame.
struct VehiclePhysics {
    std::vector<engine::Vec2> body_shape;  // convex collision outline of the body
    float body_mass;                       // before the doubling at start
    engine::Vec2 center_of_mass;           // the body's own, without the wheels
    // Angular damping of the body (1/s). In the air it caps the turn that the air-control torque gives:
    // the turn settles where the damping eats the torque.
    float angular_drag;
    float linear_drag;               // linear damping of the body (1/s)
    float gravity_scale;             // of every body of the vehicle: heavier falls make shorter, faster jumps
    float rear_x, front_x, wheel_y;  // wheel anchors
    float wheel_radius;
    float wheel_mass;  // each; heavy wheels keep the vehicle low and on its wheels
    float wheel_friction;
    float suspension_frequency;  // Hz
    float suspension_damping;    // damping ratio, 0..1
    float motor_torque;          // most torque of the driven (rear) wheel's motor, N·m
    bool support;                // the support torque on slopes
    float support_percent;
    engine::Vec2 head;  // the driver's head
    float head_radius;
};

// How a vehicle looks: drawn only, the colliders never see it.
struct VehicleLook {
    std::vector<engine::Vec2> body_look;  // the body as it is drawn, around the collider
    std::vector<VehiclePart> parts;       // cabin, frame, bumpers, lamps, decals: the silhouette
    bool smoke;
    engine::Color paint;
    engine::Color trim;
    engine::Color tyre;
};

// How a vehicle sounds.
struct VehicleSound {
    const char* engine_clip;  // sound asset under "vesk/sound/"
};

// A vehicle as data: its name, how it drives, looks and sounds. The root of every vehicle template sits
// where its wheels touch flat ground. Rows name every field, so that two values can never swap places
// unnoticed.
struct VehicleSpec {
    const char* name;  // template "vesk/prefab/car/<name>"
    VehiclePhysics physics;
    VehicleLook look;
    VehicleSound sound;
};

// Every vehicle, in garage order (vehicle i is row i).
const std::vector<VehicleSpec>& vehicle_table();

}  // namespace content
