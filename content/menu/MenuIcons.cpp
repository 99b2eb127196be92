#include "content/menu/MenuIcons.h"

#include <algorithm>
#include <vector>

#include "content/common/Outlines.h"
#include "content/race/MapTable.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "engine/render/PictureCanvas.h"

namespace content {

using engine::Color;
using engine::Vec2;

std::shared_ptr<engine::ImageData> vehicle_icon(const VehicleSpec& v) {
    return vehicle_side_view(v, kIconWidth, kIconHeight, {.margin = 18, .shadow = true});
}

std::shared_ptr<engine::ImageData> map_icon(const MapSpec& m) {
    engine::PictureCanvas canvas(kIconWidth, kIconHeight);
    engine::Painter& r = canvas.painter();
    r.fill_rect({0, 0, kIconWidth, kIconHeight}, m.sky);
    // The start of the track, up to a flag at the right edge. Heights are stretched to show the hills,
    // at most four times the horizontal scale so that a flat map stays flat.
    const float window = 200;
    const int steps = 100;
    std::vector<float> heights;
    for (int i = 0; i <= steps; ++i)
        heights.push_back(terrain_height(m, window * static_cast<float>(i) / steps));
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const float top = kIconHeight * 0.4f, bottom = kIconHeight * 0.8f;
    const float vertical = std::min((bottom - top) / std::max(*hi - *lo, 0.01f), 4.f * kIconWidth / window);
    std::vector<Vec2> profile;
    for (int i = 0; i <= steps; ++i)
        profile.push_back({kIconWidth * static_cast<float>(i) / steps,
                           bottom - (heights[static_cast<size_t>(i)] - *lo) * vertical});
    std::vector<Vec2> grass = profile, soil = profile;
    for (Vec2& p : soil) p.y += 9;
    grass.push_back({kIconWidth, kIconHeight});
    grass.push_back({0, kIconHeight});
    soil.push_back({kIconWidth, kIconHeight});
    soil.push_back({0, kIconHeight});
    r.fill_polygon(grass, m.stripe);
    r.fill_polygon(soil, m.ground);
    // A flag near the right edge.
    const Vec2 foot = profile[static_cast<size_t>(steps - 8)];
    r.fill_polygon(outline::rounded_box({foot.x, foot.y - 28}, 4, 56, 2), Color::rgb(236, 236, 236));
    r.fill_polygon({{foot.x + 2, foot.y - 56}, {foot.x + 30, foot.y - 46}, {foot.x + 2, foot.y - 36}},
                   Color::rgb(255, 200, 40));
    return canvas.image();
}

}  // namespace content
