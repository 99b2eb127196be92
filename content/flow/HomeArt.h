#pragma once
// Pictures of the home screen, drawn in code once per process: the two backgrounds, a map's thumbnail
// from its terrain profile, a vehicle's side view (the race's own look) and its tyre. The garage
// background, the thumbnails, the vehicles and the tyres are made on first use
// (content/common/LaterPictures.h): the home screen makes them while it is idle, and the panel that
// shows one before then makes it before it first shows.

#include <memory>

#include "engine/render/Painter.h"

namespace engine {
class Image;
}

namespace content {

struct MapSpec;
struct VehicleSpec;

// The sky over rolling hills behind the map and shop panels.
std::shared_ptr<engine::ImageData> home_background_normal();
// The lit garage behind the vehicle panels.
std::shared_ptr<engine::ImageData> home_background_garage();
// The map's sky and the first stretch of its terrain.
std::shared_ptr<engine::ImageData> map_thumbnail(const MapSpec& m);
// The vehicle from the side as the race draws it, standing on its shadow unless it is drawn in the air;
// made on first use (content/common/LaterPictures.h).
std::shared_ptr<engine::ImageData> vehicle_picture(const VehicleSpec& v, bool shadow = true);
// Gives img that picture the first time img shows: the garage and the driving lesson are not the first
// screen, so the home screen comes up without waiting for their vehicles to be drawn.
void show_vehicle_picture(engine::Image* img, const VehicleSpec& v, bool shadow = true);
// One of the vehicle's tyres face on: tread, rim and hub in its colours.
std::shared_ptr<engine::ImageData> tyre_picture(const VehicleSpec& v);

}  // namespace content
