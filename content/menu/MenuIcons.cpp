#include "content/menu/MenuIcons.h"

#include <algorithm>
#include <vector>

#include "content/common/Raster.h"
#include "content/race/MapTable.h"
#include "content/race/VehicleTable.h"

namespace content {

using engine::Color;
using engine::Vec2;

namespace {

Color shade(Color c, float f) {
    return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a};
}

// Maps the vehicle's frame (metres, y up) into the icon, fitting everything with a margin.
struct Fit {
    float scale = 1;
    Vec2 origin;
    Vec2 operator()(Vec2 p) const { return {origin.x + p.x * scale, origin.y - p.y * scale}; }
    std::vector<Vec2> operator()(const std::vector<Vec2>& pts) const {
        std::vector<Vec2> out;
        for (Vec2 p : pts) out.push_back((*this)(p));
        return out;
    }
};

}  // namespace

std::shared_ptr<engine::ImageData> vehicle_icon(const VehicleSpec& v) {
    // Bounds of everything drawn, in the body's frame.
    float lo_x = v.rear_x - v.wheel_radius, hi_x = v.front_x + v.wheel_radius;
    float lo_y = v.wheel_y - v.wheel_radius, hi_y = v.head.y + v.head_radius * 1.4f;
    for (const auto* shape : {&v.body_shape, &v.cabin_shape})
        for (Vec2 p : *shape) {
            lo_x = std::min(lo_x, p.x);
            hi_x = std::max(hi_x, p.x);
            lo_y = std::min(lo_y, p.y);
            hi_y = std::max(hi_y, p.y);
        }
    const float margin = 18;
    Fit fit;
    fit.scale =
        std::min((kIconWidth - 2 * margin) / (hi_x - lo_x), (kIconHeight - 2 * margin) / (hi_y - lo_y));
    const float used_w = (hi_x - lo_x) * fit.scale, used_h = (hi_y - lo_y) * fit.scale;
    fit.origin = {(kIconWidth - used_w) / 2 - lo_x * fit.scale,
                  (kIconHeight + used_h) / 2 + lo_y * fit.scale};

    Raster r(kIconWidth, kIconHeight);
    // A soft shadow on the ground line under the wheels.
    const Vec2 ground = fit({(v.rear_x + v.front_x) / 2, v.wheel_y - v.wheel_radius});
    r.fill_rounded_rect({ground.x - used_w * 0.48f, ground.y - 5, used_w * 0.96f, 10}, 5, {0, 0, 0, 0.25f});
    // Back to front as the race draws it: driver, cabin, body, stripe, wheels.
    r.fill_circle(fit(v.head), v.head_radius * fit.scale, Color::rgb(244, 200, 160));
    const Vec2 helmet = fit({v.head.x, v.head.y + v.head_radius * 0.35f});
    r.fill_rounded_rect(
        {helmet.x - v.head_radius * 1.05f * fit.scale, helmet.y - v.head_radius * 0.55f * fit.scale,
         v.head_radius * 2.1f * fit.scale, v.head_radius * 1.1f * fit.scale},
        v.head_radius * 0.5f * fit.scale, shade(v.trim, 0.8f));
    r.fill_polygon(fit(v.cabin_shape), Color{0.75f, 0.88f, 0.95f, 0.9f});
    r.fill_polygon(fit(v.body_shape), v.paint);
    float len = 0;
    for (Vec2 p : v.body_shape) len = std::max(len, p.x);
    const Vec2 stripe = fit({-len * 0.8f, 0.11f});
    r.fill_rounded_rect({stripe.x, stripe.y, len * 1.6f * fit.scale, 0.12f * fit.scale}, 2, v.trim);
    for (float x : {v.rear_x, v.front_x}) {
        const Vec2 c = fit({x, v.wheel_y});
        r.fill_circle(c, v.wheel_radius * fit.scale, v.tyre);
        r.fill_circle(c, v.wheel_radius * 0.55f * fit.scale, Color::rgb(190, 190, 196));
        r.fill_circle(c, v.wheel_radius * 0.2f * fit.scale, Color::rgb(120, 120, 126));
    }
    return r.image();
}

std::shared_ptr<engine::ImageData> map_icon(const MapSpec& m) {
    Raster r(kIconWidth, kIconHeight);
    r.fill_rounded_rect({0, 0, kIconWidth, kIconHeight}, 0, m.sky);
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
    r.fill_rounded_rect({foot.x - 2, foot.y - 56, 4, 56}, 2, Color::rgb(236, 236, 236));
    r.fill_polygon({{foot.x + 2, foot.y - 56}, {foot.x + 30, foot.y - 46}, {foot.x + 2, foot.y - 36}},
                   Color::rgb(255, 200, 40));
    return r.image();
}

}  // namespace content
