/*
 * Holds the five vehicles as data: physics, drawn look and engine sound. The small helpers turn a
 * few measurements into closed outlines while the table is being built, and everything afterwards
 * reads finished points. build_vehicle turns a row's physics into colliders and joints and its
 * look into sprites, while vehicle_side_view paints the same look into pictures, so one edit here
 * changes both. Physics and look are separate numbers in the same body frame, and nothing ties
 * them together: moving a wheel or reshaping a collider does not move the parts drawn around it.
 */
#include "content/race/VehicleTable.h"

#include <cmath>

namespace content {

namespace {
using engine::Color;
using engine::Vec2;
using T = PartTone;

// Shape helpers for the parts below, all in the body's frame.
// A straight tube of width w from a to b.
std::vector<Vec2> tube(Vec2 a, Vec2 b, float w) {
    // Works from the direction between the two ends, so a tube may lean at any angle. The ends are
    // cut square exactly at a and b; the width adds nothing to the length, so tubes that should
    // join at a corner need ends that overlap slightly, as the roll bar and its top do.
    Vec2 d = b - a;
    const float len = std::sqrt(d.sqr_length());
    // n is the direction turned a quarter turn to the left and scaled to half the width. The
    // jeep's door line runs 0.6 straight up with width 0.03, so n is (-0.6, 0) * (0.015 / 0.6) =
    // (-0.015, 0). When both ends coincide there is no direction to turn; the fallback avoids a
    // division by zero and gives a shape with no area.
    const Vec2 n = len > 0 ? Vec2{-d.y, d.x} * (w / 2 / len) : Vec2{0, w / 2};
    // Goes up the right side of the tube and back down the left, which is counter-clockwise. For
    // the door line this gives x = -0.135 at the bottom and top, then x = -0.165 at the top and
    // bottom. Swapping the last two points would make the edges cross and turn the strip into a
    // bow tie.
    return {a - n, b - n, b + n, a + n};
}

// Takes two opposite corners, unlike the helper of the same name in the side view code, which
// takes a centre, a width and a height. The jeep's bumper, from (1.62, -0.34) to (1.98, -0.12), is
// therefore 0.36 wide and 0.22 high.
std::vector<Vec2> box(float x0, float y0, float x1, float y1) {
    // Runs counter-clockwise from the lower left corner, provided x0 < x1 and y0 < y1. The corners
    // are not sorted: exchanging just one pair still gives the same rectangle but reverses its
    // direction.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// An ellipse arc from angle a0 to a1 (degrees, counter-clockwise from +x), closed by its chord.
std::vector<Vec2> dome(Vec2 c, float rx, float ry, float a0 = 0, float a1 = 360, int n = 20) {
    // The outline has no centre point, so a part arc is closed by a straight line between its ends
    // and not as a pie slice. The racer's canopy uses this: its half ellipse from 0 to 180 degrees
    // gets a flat base at y = 0.36, which the body's paint then covers.
    std::vector<Vec2> out;
    // The loop includes both ends, so n steps give n + 1 points, 21 by default. For a full turn
    // the last point falls on the first one again. n must be at least 1, because it is the divisor
    // below.
    for (int i = 0; i <= n; ++i) {
        // Both counters are converted to float before the division; whole-number division would
        // give 0 for every step but the last. With the canopy's 180 degrees and 20 steps, each
        // step is 9 degrees, so i = 10 gives 90 degrees. The result is turned into radians because
        // std::cos and std::sin expect them.
        const float a =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * engine::math::deg2rad;
        // The two radii scale the axes separately, so on a stretched ellipse the angle is a
        // parameter and not the true direction from the centre. On the canopy, 0.8 by 1.0, a
        // parameter of 45 degrees gives an offset of about (0.57, 0.71), which really points at
        // about 51 degrees. At 90 degrees the point is (-0.15, 1.36), the top of the canopy.
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

// Sixteen steps of 22.5 degrees are enough for lamps and number plates. The flat sides cut at most
// about 2 percent of the radius off a true circle, which is under 0.003 units on the largest disc
// here, of radius 0.14. A much bigger disc would show its corners and should use dome with more
// steps.
std::vector<Vec2> disc(Vec2 c, float r) { return dome(c, r, r, 0, 360, 16); }

// A band between radii r0 and r1 around c, from angle a0 to a1: a fender over a wheel.
std::vector<Vec2> arch(Vec2 c, float r0, float r1, float a0, float a1) {
    // The outer edge comes first, from a0 to a1. The jeep's fenders use radii 0.6 and 0.72 around
    // a wheel of 0.55, so a gap of 0.05 stays between tyre and fender when the wheel is at its
    // anchor. The centres repeat rear_x, front_x and wheel_y from the physics by hand, so those
    // numbers have to change together.
    std::vector<Vec2> out = dome(c, r1, r1, a0, a1, 12);
    // Uses the same angles and step count as the outer edge, so the points lie in pairs on common
    // rays and the band ends in straight radial cuts.
    std::vector<Vec2> inner = dome(c, r0, r0, a0, a1, 12);
    // The inner edge is added backwards, from a1 to a0, so the outline runs out along the top and
    // returns underneath. In forward order the closing lines would cut across the band. With 13
    // points on each edge the result has 26, and it is not convex, so whatever fills it must cope
    // with a hollow side.
    out.insert(out.end(), inner.rbegin(), inner.rend());
    return out;
}
}  // namespace

// The common tuning: every vehicle falls at twice the standard gravity (short, quick jumps, and a nitro
// that hops rather than launches), carries wheels of about four fifths of its body's mass (a low centre of
// mass that keeps it on its wheels), and has the body's angular drag set so that the air-control torque
// turns it at 80 to 160 degrees a second. The pricier the vehicle, the better its grip and pull.
const std::vector<VehicleSpec>& vehicle_table() {
    // Built on the first call and shared from then on. The row order is the order of the start
    // point's car list, so inserting a row in the middle shifts the index of those after it. The
    // name becomes the template key "car/" plus name, and engine_clip is appended to "vesk/sound/"
    // to load the clip, so both must match exactly. Designated initializers have to follow the
    // order in which the struct declares its fields; a field written out of order does not
    // compile.
    static const std::vector<VehicleSpec> table =
        {
            // 0: the jeep. Balanced and forgiving, with the support torque on.
            {
                .name = "car_0",
                .physics =
                    {
                        .body_shape =
                            {{-1.7f, -0.35f}, {1.7f, -0.35f}, {1.75f, 0.25f}, {1.1f, 0.45f}, {-1.6f, 0.45f}},
                        .body_mass = 10.f,
                        .center_of_mass = {0.f, -0.25f},
                        .angular_drag = 14.f,
                        .linear_drag = 0.f,
                        .gravity_scale = 2.f,
                        .rear_x = -1.15f,
                        .front_x = 1.2f,
                        .wheel_y = -0.35f,
                        .wheel_radius = 0.55f,
                        .wheel_mass = 8.0f,
                        .wheel_friction = 1.6f,
                        .suspension_frequency = 4.0f,
                        .suspension_damping = 0.7f,
                        .motor_torque = 300.f,
                        .support = true,
                        .support_percent = 1.f,
                        .head = {-0.35f, 1.25f},
                        .head_radius = 0.28f,
                    },
                .look =
                    {
                        // Open-topped and square: an upright windscreen, a roll bar, a spare wheel on the
                        // tail,
                        // black fender flares and a bumper.
                        .body_look = {{-1.72f, -0.3f},
                                      {1.7f, -0.3f},
                                      {1.8f, -0.1f},
                                      {1.78f, 0.3f},
                                      {1.62f, 0.48f},
                                      {0.45f, 0.5f},
                                      {-1.66f, 0.5f},
                                      {-1.76f, 0.38f}},
                        .parts =
                            {
                                {"RollBar", tube({-1.05f, 0.45f}, {-0.95f, 1.32f}, 0.1f), T::Dark, 0},
                                {"RollBarTop", tube({-0.97f, 1.3f}, {0.3f, 1.12f}, 0.08f), T::Dark, 0},
                                {"Windscreen", tube({0.42f, 0.5f}, {0.26f, 1.12f}, 0.12f), T::Glass, 4},
                                {"WindscreenFrame", tube({0.5f, 0.5f}, {0.33f, 1.14f}, 0.05f), T::Dark, 6},
                                {"Door", tube({-0.15f, -0.15f}, {-0.15f, 0.45f}, 0.03f), T::PaintDark, 6},
                                {"HoodStripe",
                                 {{0.55f, 0.36f}, {1.55f, 0.34f}, {1.55f, 0.42f}, {0.55f, 0.44f}},
                                 T::Trim,
                                 6},
                                {"SpareTyre", box(-2.0f, -0.12f, -1.74f, 0.56f), T::Dark, 6},
                                {"SpareHub", box(-1.98f, 0.12f, -1.9f, 0.32f), T::Metal, 6},
                                {"Bumper", box(1.62f, -0.34f, 1.98f, -0.12f), T::Dark, 6},
                                {"Headlamp", disc({1.7f, 0.28f}, 0.09f), T::Lamp, 6},
                                {"TailLamp", box(-1.8f, 0.24f, -1.72f, 0.42f), T::TailLamp, 6},
                                {"FenderRear", arch({-1.15f, -0.35f}, 0.6f, 0.72f, 15, 165), T::Dark, 10},
                                {"FenderFront", arch({1.2f, -0.35f}, 0.6f, 0.72f, 15, 165), T::Dark, 10},
                            },
                        .smoke = false,
                        .paint = Color::rgb(214, 70, 52),
                        .trim = Color::rgb(240, 214, 120),
                        .tyre = Color::rgb(36, 36, 40),
                    },
                .sound = {.engine_clip = "Engine Sound"},
            },
            // 1: the pickup. Long and heavy, soft springs, a lot of torque.
            {
                .name = "car_1",
                .physics =
                    {
                        .body_shape =
                            {{-2.1f, -0.35f}, {2.1f, -0.35f}, {2.15f, 0.3f}, {0.9f, 0.5f}, {-2.05f, 0.4f}},
                        .body_mass = 16.f,
                        .center_of_mass = {0.2f, -0.3f},
                        .angular_drag = 10.f,
                        .linear_drag = 0.f,
                        .gravity_scale = 2.f,
                        .rear_x = -1.45f,
                        .front_x = 1.45f,
                        .wheel_y = -0.4f,
                        .wheel_radius = 0.6f,
                        .wheel_mass = 12.8f,
                        .wheel_friction = 2.0f,
                        .suspension_frequency = 3.0f,
                        .suspension_damping = 0.6f,
                        .motor_torque = 620.f,
                        .support = true,
                        .support_percent = 1.2f,
                        .head = {0.1f, 1.35f},
                        .head_radius = 0.3f,
                    },
                .look =
                    {
                        // A tall closed cab ahead of a long load bed, a chrome exhaust stack and chrome
                        // bumpers.
                        .body_look = {{-2.12f, -0.3f},
                                      {2.1f, -0.3f},
                                      {2.2f, -0.05f},
                                      {2.18f, 0.3f},
                                      {1.95f, 0.46f},
                                      {0.95f, 0.52f},
                                      {-2.12f, 0.6f}},
                        .parts =
                            {
                                {"CabEdge",
                                 {{-0.68f, 0.45f}, {1.06f, 0.45f}, {0.66f, 1.88f}, {-0.61f, 1.88f}},
                                 T::PaintDark,
                                 0},
                                {"Cab",
                                 {{-0.62f, 0.45f}, {1.0f, 0.45f}, {0.62f, 1.82f}, {-0.55f, 1.82f}},
                                 T::Paint,
                                 0},
                                {"ExhaustStack", tube({-0.8f, 0.4f}, {-0.8f, 1.6f}, 0.12f), T::Metal, 0},
                                {"CabWindow",
                                 {{-0.45f, 0.98f}, {0.78f, 0.98f}, {0.52f, 1.7f}, {-0.45f, 1.7f}},
                                 T::Glass,
                                 4},
                                {"BedRail", box(-2.14f, 0.54f, -0.7f, 0.66f), T::Metal, 6},
                                {"Tailgate", tube({-1.98f, -0.22f}, {-1.98f, 0.52f}, 0.04f), T::PaintDark, 6},
                                {"ChromeStrip", box(-1.9f, 0.05f, 1.9f, 0.12f), T::Metal, 6},
                                {"BumperFront", box(1.95f, -0.36f, 2.3f, -0.12f), T::Metal, 6},
                                {"BumperRear", box(-2.3f, -0.36f, -2.0f, -0.12f), T::Metal, 6},
                                {"Headlamp", disc({2.06f, 0.22f}, 0.1f), T::Lamp, 6},
                                {"TailLamp", box(-2.16f, 0.22f, -2.06f, 0.44f), T::TailLamp, 6},
                                {"Mirror", box(0.9f, 0.95f, 1.1f, 1.1f), T::Dark, 6},
                            },
                        .smoke = true,
                        .paint = Color::rgb(52, 110, 190),
                        .trim = Color::rgb(210, 220, 230),
                        .tyre = Color::rgb(30, 30, 34),
                    },
                .sound = {.engine_clip = "engine-roar"},
            },
            // 2: the buggy. Light and bouncy, with good grip for its weight.
            {
                .name = "car_2",
                .physics =
                    {
                        .body_shape = {{-1.3f, -0.2f}, {1.4f, -0.2f}, {1.2f, 0.2f}, {-1.2f, 0.3f}},
                        .body_mass = 6.f,
                        .center_of_mass = {0.f, -0.15f},
                        .angular_drag = 26.f,
                        .linear_drag = 0.f,
                        .gravity_scale = 2.f,
                        .rear_x = -1.05f,
                        .front_x = 1.1f,
                        .wheel_y = -0.25f,
                        .wheel_radius = 0.5f,
                        .wheel_mass = 4.8f,
                        .wheel_friction = 2.0f,
                        .suspension_frequency = 5.0f,
                        .suspension_damping = 0.5f,
                        .motor_torque = 190.f,
                        .support = false,
                        .support_percent = 1.f,
                        .head = {-0.25f, 1.15f},
                        .head_radius = 0.26f,
                    },
                .look =
                    {
                        // No cabin at all: a low tub with a pointed nose, an open tube cage round the driver
                        // and the
                        // engine out in the open at the back.
                        .body_look = {{-1.25f, -0.15f},
                                      {0.9f, -0.15f},
                                      {1.55f, 0.0f},
                                      {1.5f, 0.12f},
                                      {0.8f, 0.3f},
                                      {-0.5f, 0.36f},
                                      {-1.2f, 0.32f}},
                        .parts =
                            {
                                {"Seat",
                                 {{-0.72f, 0.3f}, {-0.45f, 0.3f}, {-0.5f, 1.05f}, {-0.74f, 1.05f}},
                                 T::Dark,
                                 1},
                                {"Engine", box(-1.3f, 0.3f, -0.85f, 0.62f), T::Metal, 6},
                                {"AirIntake", tube({-1.05f, 0.6f}, {-1.05f, 0.86f}, 0.12f), T::Dark, 6},
                                {"ExhaustPipe", tube({-1.2f, 0.42f}, {-1.6f, 0.55f}, 0.07f), T::Metal, 6},
                                {"CageHoop", tube({-0.75f, 0.3f}, {-0.65f, 1.58f}, 0.08f), T::Trim, 6},
                                {"CageRoof", tube({-0.67f, 1.56f}, {0.27f, 1.5f}, 0.08f), T::Trim, 6},
                                {"CagePillar", tube({0.25f, 1.5f}, {0.85f, 0.28f}, 0.08f), T::Trim, 6},
                                {"CageBrace", tube({-0.66f, 1.56f}, {-1.2f, 0.32f}, 0.07f), T::Trim, 6},
                                {"CageSide", tube({-0.72f, 0.82f}, {0.58f, 0.82f}, 0.06f), T::Trim, 6},
                                {"NumberPlate", disc({0.45f, 0.08f}, 0.13f), T::Decal, 6},
                                {"Headlamp", disc({1.35f, 0.12f}, 0.06f), T::Lamp, 6},
                            },
                        .smoke = false,
                        .paint = Color::rgb(250, 190, 40),
                        .trim = Color::rgb(60, 60, 70),
                        .tyre = Color::rgb(40, 40, 44),
                    },
                .sound = {.engine_clip = "engine-hotrod"},
            },
            // 3: the monster truck. Huge wheels, high body, slow to turn over.
            {
                .name = "car_3",
                .physics =
                    {
                        .body_shape =
                            {{-1.9f, -0.3f}, {1.9f, -0.3f}, {1.9f, 0.35f}, {1.0f, 0.55f}, {-1.8f, 0.5f}},
                        .body_mass = 18.f,
                        .center_of_mass = {0.25f, -0.6f},
                        .angular_drag = 17.f,
                        .linear_drag = 0.f,
                        .gravity_scale = 2.f,
                        .rear_x = -1.45f,
                        .front_x = 1.45f,
                        .wheel_y = -0.5f,
                        .wheel_radius = 0.85f,
                        .wheel_mass = 14.4f,
                        .wheel_friction = 2.4f,
                        .suspension_frequency = 2.6f,
                        .suspension_damping = 0.7f,
                        .motor_torque = 950.f,
                        .support = true,
                        .support_percent = 1.f,
                        .head = {-0.3f, 1.4f},
                        .head_radius = 0.3f,
                    },
                .look =
                    {
                        // A tall body high on a black chassis, a cab with a light bar, a bull bar and flames.
                        .body_look = {{-1.95f, -0.25f},
                                      {1.95f, -0.25f},
                                      {2.05f, 0.1f},
                                      {1.98f, 0.42f},
                                      {1.1f, 0.62f},
                                      {-1.9f, 0.62f},
                                      {-2.0f, 0.3f}},
                        .parts =
                            {
                                {"CabEdge",
                                 {{-1.06f, 0.5f}, {0.81f, 0.5f}, {0.46f, 1.91f}, {-1.01f, 1.91f}},
                                 T::PaintDark,
                                 0},
                                {"Cab",
                                 {{-1.0f, 0.5f}, {0.75f, 0.5f}, {0.42f, 1.85f}, {-0.95f, 1.85f}},
                                 T::Paint,
                                 0},
                                {"ExhaustStack", tube({-1.2f, 0.5f}, {-1.2f, 1.55f}, 0.12f), T::Metal, 0},
                                {"CabWindow",
                                 {{-0.85f, 0.98f}, {0.55f, 0.98f}, {0.33f, 1.75f}, {-0.85f, 1.75f}},
                                 T::Glass,
                                 4},
                                {"Chassis", box(-1.7f, -0.62f, 1.7f, -0.22f), T::Dark, 4},
                                {"LightBar", box(-0.88f, 1.88f, 0.32f, 1.98f), T::Dark, 6},
                                {"Lamps", box(-0.8f, 1.97f, 0.24f, 2.06f), T::Lamp, 6},
                                {"Flames",
                                 {{-0.6f, 0.02f},
                                  {0.55f, 0.02f},
                                  {0.62f, 0.3f},
                                  {0.3f, 0.18f},
                                  {0.15f, 0.44f},
                                  {-0.05f, 0.2f},
                                  {-0.25f, 0.48f},
                                  {-0.4f, 0.22f},
                                  {-0.6f, 0.38f}},
                                 T::Flame,
                                 6},
                                {"BullBarLow", tube({1.9f, -0.18f}, {2.25f, 0.02f}, 0.09f), T::Metal, 6},
                                {"BullBarFront", tube({2.25f, 0.0f}, {2.2f, 0.46f}, 0.09f), T::Metal, 6},
                                {"BullBarTop", tube({2.2f, 0.45f}, {1.9f, 0.52f}, 0.09f), T::Metal, 6},
                                {"Headlamp", disc({1.88f, 0.3f}, 0.1f), T::Lamp, 6},
                                {"TailLamp", box(-2.02f, 0.3f, -1.92f, 0.5f), T::TailLamp, 6},
                            },
                        .smoke = true,
                        .paint = Color::rgb(60, 160, 80),
                        .trim = Color::rgb(30, 30, 30),
                        .tyre = Color::rgb(24, 24, 26),
                    },
                .sound = {.engine_clip = "engine-monster"},
            },
            // 4: the racer. Low and stiff, with the best grip of all.
            {
                .name = "car_4",
                .physics =
                    {
                        .body_shape =
                            {{-2.0f, -0.2f}, {2.1f, -0.2f}, {2.2f, 0.05f}, {0.6f, 0.35f}, {-1.9f, 0.3f}},
                        .body_mass = 11.f,
                        .center_of_mass = {0.1f, -0.15f},
                        .angular_drag = 14.f,
                        .linear_drag = 0.f,
                        .gravity_scale = 2.f,
                        .rear_x = -1.35f,
                        .front_x = 1.45f,
                        .wheel_y = -0.2f,
                        .wheel_radius = 0.55f,
                        .wheel_mass = 8.8f,
                        .wheel_friction = 3.6f,
                        .suspension_frequency = 6.0f,
                        .suspension_damping = 0.8f,
                        .motor_torque = 560.f,
                        .support = true,
                        .support_percent = 0.8f,
                        .head = {-0.3f, 1.0f},
                        .head_radius = 0.25f,
                    },
                .look =
                    {
                        // Long and low: a wedge nose with a splitter, a bubble canopy, a rear wing on struts,
                        // twin
                        // stripes and a number disc.
                        .body_look = {{-2.05f, -0.15f},
                                      {1.9f, -0.15f},
                                      {2.3f, -0.05f},
                                      {2.25f, 0.08f},
                                      {0.9f, 0.32f},
                                      {-0.2f, 0.42f},
                                      {-1.6f, 0.45f},
                                      {-2.05f, 0.35f}},
                        .parts =
                            {
                                {"CanopyEdge", dome({-0.15f, 0.36f}, 0.86f, 1.06f, 0, 180), T::PaintDark, 0},
                                {"Canopy", dome({-0.15f, 0.36f}, 0.8f, 1.0f, 0, 180), T::Glass, 4},
                                {"WingStrut", tube({-1.8f, 0.4f}, {-1.75f, 0.95f}, 0.07f), T::Dark, 6},
                                {"WingStrutRear", tube({-2.1f, 0.3f}, {-2.05f, 0.92f}, 0.07f), T::Dark, 6},
                                {"Wing",
                                 {{-2.4f, 0.9f}, {-1.45f, 0.95f}, {-1.45f, 1.05f}, {-2.42f, 1.06f}},
                                 T::Dark,
                                 6},
                                {"WingPlate", box(-2.44f, 0.8f, -2.32f, 1.14f), T::Paint, 6},
                                {"Splitter", box(1.7f, -0.2f, 2.42f, -0.12f), T::Dark, 6},
                                {"SideIntake",
                                 {{-1.0f, 0.02f}, {-0.55f, 0.02f}, {-0.62f, 0.2f}, {-1.0f, 0.2f}},
                                 T::Dark,
                                 6},
                                {"StripeUpper",
                                 {{-1.95f, 0.24f}, {1.6f, 0.14f}, {1.6f, 0.19f}, {-1.95f, 0.3f}},
                                 T::Trim,
                                 6},
                                {"StripeLower",
                                 {{-1.95f, 0.12f}, {1.9f, 0.02f}, {1.9f, 0.07f}, {-1.95f, 0.18f}},
                                 T::Trim,
                                 6},
                                {"NumberDisc", disc({0.45f, 0.12f}, 0.14f), T::Decal, 6},
                                {"Headlamp",
                                 {{2.0f, 0.03f}, {2.24f, -0.01f}, {2.22f, 0.05f}, {2.0f, 0.1f}},
                                 T::Lamp,
                                 6},
                            },
                        .smoke = false,
                        .paint = Color::rgb(170, 40, 160),
                        .trim = Color::rgb(240, 240, 240),
                        .tyre = Color::rgb(28, 28, 32),
                    },
                .sound = {.engine_clip = "engine-muscle"},
            },
        };
    // Callers keep the addresses of rows: the registered builders hold one each, and the side view
    // uses them as cache keys. Returning a copy would leave those pointers dangling. The number
    // that ends each part is its drawing order among the race's own: outline 1, driver 2 to 4,
    // paint 5, wheels 7 to 9. So 0 lies behind everything, 4 puts glass over the driver's body, 6
    // sits on the paint and 10 covers the wheels. The side view paints from 0 upwards, so a
    // negative order would be missing there.
    return table;
}

}  // namespace content
