#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace content {

// One sine wave of a map's hills: height amplitude (m), wavelength (m) and phase (radians).
struct HillWave {
    float amplitude;
    float wavelength;
    float phase;
};

// A map as data: its flags, the generator parameters of its terrain profile and its colours. Changing a
// row changes the map; no code has to change with it.
struct MapSpec {
    int number;
    const char* title;
    // x of "finish_flag", "finish_flag (1)", "finish_flag (2)"; the third is the map's length.
    float flag_x[3];
    // The hills fade in from the flat start area, reaching full height after ramp_length metres.
    float flat_until;
    float ramp_length;
    // Overall rise per metre after the flat start (negative: the track falls).
    float slope;
    // Hills grow by this fraction of their height per 1000 m, so a map gets harder towards its end.
    float growth_per_km;
    std::vector<HillWave> waves;
    engine::Color sky;
    engine::Color ground;
    engine::Color stripe;
};

// Every map, in map-number order (map n is row n).
const std::vector<MapSpec>& map_table();

// The terrain profile of a map: points every `step` metres from the wall behind the start to past the
// third flag, ground height 0 on the start area.
std::vector<engine::Vec2> terrain_points(const MapSpec& m, float step = 2.f);
// Ground height of a map's profile at x (the generator, before sampling).
float terrain_height(const MapSpec& m, float x);

}  // namespace content
