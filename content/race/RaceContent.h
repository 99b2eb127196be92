#pragma once
#include <string>

namespace content {

struct MapSpec;

// Registers the race content: the map scenes ("Level0-1" ... "Level4-1", "Level0" ... "Level4" and
// "Level5" upwards), the start point "racing/StartPoint" with its vehicles, the vehicle templates
// "car/car_0" ... and the nitro flame "effect/NO2_effect" (once per process).
void register_race();

// The scene names of map n: "Level<n>-1" and "Level<n>" for the first five maps, "Level<n>" after.
std::string race_scene_name(int map, bool first_group);

// Builds the objects of a race scene for a map (the registered scene builders call it).
void build_race_scene(const MapSpec& map);

}  // namespace content
