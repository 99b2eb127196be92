#include "content/race/MapTable.h"

#include <cmath>

namespace content {

namespace {
using engine::Color;

constexpr float kTwoPi = 6.28318530718f;
// Behind the start and past the third flag the ground rises into a wall that the vehicle cannot climb.
constexpr float kBackWall = -40.f;
constexpr float kRunOut = 120.f;
constexpr float kWallHeight = 40.f;
}  // namespace

const std::vector<MapSpec>& map_table() {
    static const std::vector<MapSpec> table = {
        // Map 0: meadows. Long, low swells; nothing throws the vehicle into the air.
        {0,
         "Meadow",
         {260, 560, 900},
         25,
         120,
         0.f,
         0.4f,
         {{1.6f, 90, 0.0f}, {0.8f, 47, 1.3f}, {0.25f, 19, 2.1f}},
         Color::rgb(132, 196, 238),
         Color::rgb(120, 84, 52),
         Color::rgb(98, 170, 64)},
        // Map 1: rolling hills, higher and closer together.
        {1,
         "Hills",
         {300, 650, 1100},
         20,
         90,
         0.f,
         0.6f,
         {{3.2f, 80, 0.4f}, {1.4f, 37, 2.0f}, {0.4f, 15, 0.7f}},
         Color::rgb(150, 206, 240),
         Color::rgb(112, 78, 50),
         Color::rgb(86, 160, 58)},
        // Map 2: desert dunes, wide and tall, with sharp crests that give jumps.
        {2,
         "Dunes",
         {350, 750, 1250},
         20,
         80,
         0.f,
         0.5f,
         {{5.5f, 130, 1.1f}, {2.0f, 52, 0.3f}, {0.6f, 21, 2.6f}},
         Color::rgb(246, 214, 160),
         Color::rgb(196, 150, 92),
         Color::rgb(228, 190, 120)},
        // Map 3: mountain road that keeps climbing.
        {3,
         "Mountain",
         {350, 800, 1300},
         20,
         70,
         0.035f,
         0.5f,
         {{4.0f, 70, 0.8f}, {2.2f, 33, 1.9f}, {0.7f, 13, 0.2f}},
         Color::rgb(170, 196, 222),
         Color::rgb(96, 92, 96),
         Color::rgb(120, 150, 110)},
        // Map 4: bumpy moorland, short sharp bumps.
        {4,
         "Moor",
         {400, 850, 1400},
         20,
         60,
         0.f,
         0.8f,
         {{2.0f, 60, 0.2f}, {1.2f, 22, 1.4f}, {0.6f, 9, 2.8f}},
         Color::rgb(182, 190, 204),
         Color::rgb(84, 70, 58),
         Color::rgb(110, 128, 70)},
        // Map 5: canyon: deep valleys and long falls.
        {5,
         "Canyon",
         {400, 900, 1500},
         20,
         60,
         -0.01f,
         0.6f,
         {{7.0f, 150, 2.2f}, {3.0f, 61, 0.9f}, {1.0f, 24, 1.7f}},
         Color::rgb(240, 178, 128),
         Color::rgb(150, 76, 44),
         Color::rgb(190, 110, 60)},
        // Map 6: glacier: smooth but steep waves.
        {6,
         "Glacier",
         {450, 950, 1600},
         20,
         60,
         0.f,
         0.7f,
         {{6.0f, 95, 0.5f}, {2.4f, 41, 2.4f}, {0.3f, 17, 1.0f}},
         Color::rgb(198, 226, 246),
         Color::rgb(150, 178, 206),
         Color::rgb(236, 246, 252)},
        // Map 7: volcano: everything at once.
        {7,
         "Volcano",
         {500, 1050, 1700},
         20,
         50,
         0.02f,
         0.9f,
         {{6.5f, 110, 1.6f}, {3.2f, 43, 0.1f}, {1.1f, 17, 2.3f}},
         Color::rgb(96, 60, 70),
         Color::rgb(52, 40, 40),
         Color::rgb(200, 80, 40)},
    };
    return table;
}

float terrain_height(const MapSpec& m, float x) {
    float end = m.flag_x[2] + kRunOut;
    if (x < 0.f) {
        // Flat behind the start, then the wall.
        float behind = kBackWall + 10.f;
        if (x >= behind) return 0.f;
        float t = (behind - x) / 10.f;
        return kWallHeight * t * t;
    }
    if (x <= m.flat_until) return 0.f;
    float d = x - m.flat_until;
    float ramp = d >= m.ramp_length ? 1.f : d / m.ramp_length;
    ramp = ramp * ramp * (3.f - 2.f * ramp);
    float grow = 1.f + m.growth_per_km * d / 1000.f;
    float h = 0;
    for (const HillWave& w : m.waves) {
        // Waves start at their own zero so the start area joins the hills smoothly.
        h += w.amplitude * (std::sin(kTwoPi * d / w.wavelength + w.phase) - std::sin(w.phase));
    }
    float y = h * ramp * grow + m.slope * d;
    if (x > end - 10.f) {
        float t = (x - (end - 10.f)) / 10.f;
        y += kWallHeight * t * t;
    }
    return y;
}

std::vector<engine::Vec2> terrain_points(const MapSpec& m, float step) {
    std::vector<engine::Vec2> pts;
    float end = m.flag_x[2] + kRunOut;
    for (float x = kBackWall; x <= end + 0.001f; x += step) pts.push_back({x, terrain_height(m, x)});
    return pts;
}

}  // namespace content
