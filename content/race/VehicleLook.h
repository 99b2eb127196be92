#pragma once
#include <memory>
#include <vector>

#include "content/race/VehicleTable.h"

namespace engine {
struct ImageData;
}

namespace content {

// The colour of a drawn part of vehicle v.
engine::Color part_color(const VehicleSpec& v, PartTone tone);

// A shape grown by `by` units away from its centre: drawn dark under the shape, an outline.
std::vector<engine::Vec2> grown(const std::vector<engine::Vec2>& pts, float by);
// The upper part of a shape squeezed towards its top edge: a lit band along the body's upper side.
std::vector<engine::Vec2> top_light(const std::vector<engine::Vec2>& pts);

// How a side view sits in its picture.
struct SideViewStyle {
    float margin = 1.5f;  // pixels kept clear on every side
    bool shadow = false;  // a soft shadow on the ground under the wheels
};

// Vehicle v seen from the side as the race draws it (outlined body with its lit band, parts, driver with
// helmet, wheels with rim and spokes), fitted into a picture of width × height pixels on a clear
// background. Made once per vehicle, size and style; the garage, the menus and the race's progress bar
// all show this picture, so a vehicle looks the same wherever it is picked or raced.
std::shared_ptr<engine::ImageData> vehicle_side_view(const VehicleSpec& v, int width, int height,
                                                     SideViewStyle style = {});

}  // namespace content
