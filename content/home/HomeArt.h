#pragma once
// Pictures of the home screen, drawn in code once per process: the two backgrounds, a map's thumbnail
// from its terrain profile, a vehicle's side view from its outline and its tyre.

#include <memory>

#include "engine/render/Painter.h"

namespace content {

struct MapSpec;
struct VehicleSpec;

// The sky over rolling hills behind the map and shop panels.
std::shared_ptr<engine::ImageData> home_background_normal();
// The lit garage behind the vehicle panels.
std::shared_ptr<engine::ImageData> home_background_garage();
// The map's sky and the first stretch of its terrain.
std::shared_ptr<engine::ImageData> map_thumbnail(const MapSpec& m);
// The vehicle from the side: body, cabin, driver and wheels, standing on its shadow unless it is drawn
// in the air.
std::shared_ptr<engine::ImageData> vehicle_picture(const VehicleSpec& v, bool shadow = true);
// One of the vehicle's tyres face on: tread, rim and hub in its colours.
std::shared_ptr<engine::ImageData> tyre_picture(const VehicleSpec& v);

}  // namespace content
