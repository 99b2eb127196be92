#pragma once
#include <memory>

#include "content/race/VehicleTable.h"

namespace engine {
struct ImageData;
}

namespace content {

// The colour of a drawn part of vehicle v.
engine::Color part_color(const VehicleSpec& v, PartTone tone);

// Vehicle v seen from the side as the race draws it (body, parts, driver, wheels), fitted into a picture
// of width × height pixels on a clear background. Made once per vehicle and size.
std::shared_ptr<engine::ImageData> vehicle_side_view(const VehicleSpec& v, int width, int height);

}  // namespace content
