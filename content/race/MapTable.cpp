/*
 * Holds the maps as rows of numbers and turns a row into a ground profile. terrain_height is a
 * pure function of the row and x, built from pieces: a back wall, a flat start, hills that fade in
 * and grow, and an end wall. terrain_points samples it from left to right over the whole track.
 * Both work out the track's end as the third flag plus kRunOut, so the two must stay in step.
 */
#include "content/race/MapTable.h"

#include <cmath>

namespace content {

namespace {
using engine::Color;

constexpr float kTwoPi = 6.28318530718f;
// Behind the start and past the third flag the ground rises into a wall that the vehicle cannot climb.
constexpr float kBackWall = -40.f;
// Counted from the third flag: Meadow's flag at 900 puts the end of the track at 1020, with the
// wall taking up the last 10 m.
constexpr float kRunOut = 120.f;
// Height gained over the 10 m of either wall, not a limit; the curve goes on rising beyond that.
constexpr float kWallHeight = 40.f;
}  // namespace

const std::vector<MapSpec>& map_table() {
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // row's position must equal its number for lookups by map number to work.
    static const std::vector<MapSpec> table = {
        // Map 0: meadows. Long, low swells; nothing throws the vehicle into the air.
        {
            .number = 0,
            .title = "Meadow",
            .flag_x = {260, 560, 900},
            .flat_until = 25,
            .ramp_length = 120,
            .slope = 0.f,
            .growth_per_km = 0.4f,
            .waves = {{.amplitude = 1.6f, .wavelength = 90, .phase = 0.0f},
                      {.amplitude = 0.8f, .wavelength = 47, .phase = 1.3f},
                      {.amplitude = 0.25f, .wavelength = 19, .phase = 2.1f}},
            .sky = Color::rgb(132, 196, 238),
            .ground = Color::rgb(120, 84, 52),
            .stripe = Color::rgb(98, 170, 64),
        },
        // Map 1: rolling hills, higher and closer together.
        {
            .number = 1,
            .title = "Hills",
            .flag_x = {300, 650, 1100},
            .flat_until = 20,
            .ramp_length = 90,
            .slope = 0.f,
            .growth_per_km = 1.4f,
            .waves = {{.amplitude = 2.47f, .wavelength = 80, .phase = 0.4f},
                      {.amplitude = 1.08f, .wavelength = 37, .phase = 2.0f},
                      {.amplitude = 0.31f, .wavelength = 15, .phase = 0.7f}},
            .sky = Color::rgb(150, 206, 240),
            .ground = Color::rgb(112, 78, 50),
            .stripe = Color::rgb(86, 160, 58),
        },
        // Map 2: desert dunes, wide and tall, with sharp crests that give jumps.
        {
            .number = 2,
            .title = "Dunes",
            .flag_x = {350, 750, 1250},
            .flat_until = 20,
            .ramp_length = 80,
            .slope = 0.f,
            .growth_per_km = 1.5f,
            .waves = {{.amplitude = 4.54f, .wavelength = 130, .phase = 1.1f},
                      {.amplitude = 1.65f, .wavelength = 52, .phase = 0.3f},
                      {.amplitude = 0.50f, .wavelength = 21, .phase = 2.6f}},
            .sky = Color::rgb(176, 218, 246),
            .ground = Color::rgb(140, 90, 44),
            .stripe = Color::rgb(226, 178, 96),
        },
        // Map 3: mountain road that keeps climbing.
        {
            .number = 3,
            .title = "Mountain",
            .flag_x = {350, 800, 1300},
            .flat_until = 20,
            .ramp_length = 70,
            .slope = 0.035f,
            .growth_per_km = 1.7f,
            .waves = {{.amplitude = 2.01f, .wavelength = 70, .phase = 0.8f},
                      {.amplitude = 1.10f, .wavelength = 33, .phase = 1.9f},
                      {.amplitude = 0.35f, .wavelength = 13, .phase = 0.2f}},
            .sky = Color::rgb(170, 196, 222),
            .ground = Color::rgb(96, 92, 96),
            .stripe = Color::rgb(120, 150, 110),
        },
        // Map 4: bumpy moorland, short sharp bumps.
        {
            .number = 4,
            .title = "Moor",
            .flag_x = {400, 850, 1400},
            .flat_until = 20,
            .ramp_length = 60,
            .slope = 0.f,
            .growth_per_km = 1.5f,
            .waves = {{.amplitude = 1.16f, .wavelength = 60, .phase = 0.2f},
                      {.amplitude = 0.69f, .wavelength = 22, .phase = 1.4f},
                      {.amplitude = 0.35f, .wavelength = 9, .phase = 2.8f}},
            .sky = Color::rgb(182, 190, 204),
            .ground = Color::rgb(84, 70, 58),
            .stripe = Color::rgb(110, 128, 70),
        },
        // Map 5: canyon: deep valleys and long falls.
        {
            .number = 5,
            .title = "Canyon",
            .flag_x = {400, 900, 1500},
            .flat_until = 20,
            .ramp_length = 60,
            .slope = -0.01f,
            .growth_per_km = 1.3f,
            .waves = {{.amplitude = 5.60f, .wavelength = 150, .phase = 2.2f},
                      {.amplitude = 2.40f, .wavelength = 61, .phase = 0.9f},
                      {.amplitude = 0.80f, .wavelength = 24, .phase = 1.7f}},
            .sky = Color::rgb(240, 178, 128),
            .ground = Color::rgb(150, 76, 44),
            .stripe = Color::rgb(190, 110, 60),
        },
        // Map 6: glacier: smooth but steep waves.
        {
            .number = 6,
            .title = "Glacier",
            .flag_x = {450, 950, 1600},
            .flat_until = 20,
            .ramp_length = 60,
            .slope = 0.f,
            .growth_per_km = 1.4f,
            .waves = {{.amplitude = 4.29f, .wavelength = 95, .phase = 0.5f},
                      {.amplitude = 1.72f, .wavelength = 41, .phase = 2.4f},
                      {.amplitude = 0.21f, .wavelength = 17, .phase = 1.0f}},
            .sky = Color::rgb(198, 226, 246),
            .ground = Color::rgb(78, 106, 146),
            .stripe = Color::rgb(240, 248, 252),
        },
        // Map 7: volcano: everything at once.
        {
            .number = 7,
            .title = "Volcano",
            .flag_x = {500, 1050, 1700},
            .flat_until = 20,
            .ramp_length = 50,
            .slope = 0.02f,
            .growth_per_km = 1.8f,
            .waves = {{.amplitude = 3.40f, .wavelength = 110, .phase = 1.6f},
                      {.amplitude = 1.67f, .wavelength = 43, .phase = 0.1f},
                      {.amplitude = 0.58f, .wavelength = 17, .phase = 2.3f}},
            .sky = Color::rgb(210, 110, 90),
            .ground = Color::rgb(40, 30, 32),
            .stripe = Color::rgb(255, 170, 40),
        },
    };
    return table;
}

// The pieces meet without a jump in height, because each one starts from zero at its border. Keep
// that when changing one, or the sampled ground gets a step.
float terrain_height(const MapSpec& m, float x) {
    float end = m.flag_x[2] + kRunOut;
    if (x < 0.f) {
        // Flat behind the start, then the wall.
        float behind = kBackWall + 10.f;
        if (x >= behind) return 0.f;
        // t is 0 at x = -30 and 1 at -40. Squaring it makes the wall leave the flat ground gently:
        // -35 gives a height of 10, -40 gives 40.
        float t = (behind - x) / 10.f;
        return kWallHeight * t * t;
    }
    // Returning here also guarantees that d is positive below.
    if (x <= m.flat_until) return 0.f;
    float d = x - m.flat_until;
    // The comparison comes before the division, so a ramp_length of 0 gives full hills at once
    // instead of dividing by zero.
    float ramp = d >= m.ramp_length ? 1.f : d / m.ramp_length;
    // Eases the fade at both ends. On Meadow, 30 m into the 120 m ramp, 0.25 becomes about 0.16;
    // at 60 m it is 0.5.
    ramp = ramp * ramp * (3.f - 2.f * ramp);
    // Linear and without a cap. At the third flag of Dunes d is 1230, so the hills stand at 1 +
    // 1.5 * 1.23, about 2.85 times their listed size.
    float grow = 1.f + m.growth_per_km * d / 1000.f;
    // Taking off the sine of the phase shifts a wave's range: Canyon's first wave, amplitude 5.6
    // and phase 2.2, runs from about -10.1 to 1.1 before fade and growth. Wavelengths must not be
    // 0, as d is divided by them; with no waves, only the slope remains.
    float h = 0;
    for (const HillWave& w : m.waves) {
        // Waves start at their own zero so the start area joins the hills smoothly.
        h += w.amplitude * (std::sin(kTwoPi * d / w.wavelength + w.phase) - std::sin(w.phase));
    }
    // The slope stays outside the fade and the growth, so it acts in full from flat_until on.
    // Mountain has climbed 0.035 * 1280, or 44.8 m, by its third flag.
    float y = h * ramp * grow + m.slope * d;
    // Unlike the back wall, this one is added to the hills, so it starts at whatever height they
    // have there.
    if (x > end - 10.f) {
        float t = (x - (end - 10.f)) / 10.f;
        y += kWallHeight * t * t;
    }
    return y;
}

// The step must be above 0, or the loop never reaches the end. Points come out in rising x.
std::vector<engine::Vec2> terrain_points(const MapSpec& m, float step) {
    std::vector<engine::Vec2> pts;
    float end = m.flag_x[2] + kRunOut;
    // The small margin keeps the end point when repeated adding has drifted slightly past it.
    // Meadow at step 2 gives 531 points, from -40 to 1020. A step that does not divide the length
    // stops short: step 3 ends at 1019.
    for (float x = kBackWall; x <= end + 0.001f; x += step) pts.push_back({x, terrain_height(m, x)});
    return pts;
}

}  // namespace content
