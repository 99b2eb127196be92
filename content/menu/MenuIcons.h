#pragma once
#include <memory>

namespace engine {
struct ImageData;
}

namespace content {

struct MapSpec;
struct VehicleSpec;

// Menu pictures drawn from the game's own data: a vehicle as the race draws it (on its shadow), a map
// from its sky, its terrain profile from the start to the last flag, and that flag.
inline constexpr int kIconWidth = 320;
inline constexpr int kIconHeight = 200;
std::shared_ptr<engine::ImageData> vehicle_icon(const VehicleSpec& v);
std::shared_ptr<engine::ImageData> map_icon(const MapSpec& m);

}  // namespace content
