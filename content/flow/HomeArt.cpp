#include "content/flow/HomeArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "content/common/LaterPictures.h"
#include "content/common/Outlines.h"
#include "content/race/MapTable.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "engine/core/GameObject.h"
#include "engine/render/PictureCanvas.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// A band of hills across the picture: the outline y(x) = base - sum of sines, filled down to the bottom.
void hills(engine::Painter& r, float base, std::vector<HillWave> waves, Color c) {
    std::vector<Vec2> pts;
    const float w = static_cast<float>(r.width());
    for (float x = -2; x <= w + 2; x += 2) {
        float y = base;
        for (const HillWave& h : waves) y -= h.amplitude * std::sin(x / h.wavelength * 6.2831853f + h.phase);
        pts.push_back({x, y});
    }
    pts.push_back({w + 2, static_cast<float>(r.height()) + 1});
    pts.push_back({-2, static_cast<float>(r.height()) + 1});
    r.fill_polygon(pts, c);
}

void cloud(engine::Painter& r, float x, float y, float s) {
    const Color white{1, 1, 1, 0.85f};
    r.fill_circle({x, y}, 14 * s, white);
    r.fill_circle({x + 16 * s, y - 6 * s}, 18 * s, white);
    r.fill_circle({x + 34 * s, y + 1 * s}, 13 * s, white);
    r.fill_rect({x, y, 34 * s, 12 * s}, white);
}

// Rows y0 to y1 across the whole picture, shading from `top` to `bottom`.
void gradient(engine::Painter& r, float y0, float y1, Color top, Color bottom) {
    r.fill_vertical_gradient({0, y0, static_cast<float>(r.width()), y1 - y0}, top, bottom);
}

// The rectangle from (x0, y0) to (x1, y1).
void rect(engine::Painter& r, float x0, float y0, float x1, float y1, Color c) {
    r.fill_rect({x0, y0, x1 - x0, y1 - y0}, c);
}

}  // namespace

std::shared_ptr<engine::ImageData> home_background_normal() {
    static std::shared_ptr<engine::ImageData> made;
    if (made) return made;
    engine::PictureCanvas canvas(640, 360);
    engine::Painter& r = canvas.painter();
    gradient(r, 0, 360, Color::rgb(66, 146, 214), Color::rgb(196, 228, 246));
    r.fill_circle({520, 78}, 34, Color::rgb(255, 240, 190, 90));
    r.fill_circle({520, 78}, 24, Color::rgb(255, 236, 160));
    cloud(r, 80, 70, 1.2f);
    cloud(r, 300, 44, 0.8f);
    cloud(r, 420, 120, 1.0f);
    hills(r, 236, {{18, 260, 0.6f}, {8, 110, 2.0f}}, Color::rgb(128, 176, 190));
    hills(r, 262, {{14, 200, 2.4f}, {6, 90, 0.3f}}, Color::rgb(104, 168, 96));
    hills(r, 292, {{10, 170, 1.1f}, {4, 60, 2.7f}}, Color::rgb(78, 142, 62));
    hills(r, 322, {{4, 140, 0.2f}}, Color::rgb(120, 84, 52));
    hills(r, 328, {{4, 140, 0.2f}}, Color::rgb(96, 66, 42));
    return made = canvas.image();
}

namespace {

std::shared_ptr<engine::ImageData> paint_garage() {
    engine::PictureCanvas canvas(640, 360);
    engine::Painter& r = canvas.painter();
    gradient(r, 0, 250, Color::rgb(40, 46, 58), Color::rgb(70, 78, 92));
    // Wall panels.
    for (int i = 0; i < 8; ++i) {
        const float x = 8 + static_cast<float>(i) * 80;
        rect(r, x, 40, x + 72, 236, Color::rgb(255, 255, 255, 10));
        rect(r, x, 40, x + 72, 43, Color::rgb(255, 255, 255, 18));
    }
    // A hazard stripe along the foot of the wall.
    rect(r, 0, 236, 640, 250, Color::rgb(34, 34, 36));
    for (int i = -1; i < 40; ++i) {
        const float x = static_cast<float>(i) * 18;
        r.fill_polygon({{x, 250}, {x + 9, 250}, {x + 17, 236}, {x + 8, 236}}, Color::rgb(232, 178, 40));
    }
    // Floor, with its lines running towards the viewer.
    gradient(r, 250, 360, Color::rgb(58, 62, 70), Color::rgb(28, 30, 36));
    for (int i = -6; i <= 6; ++i) {
        const float x = 320 + static_cast<float>(i) * 56;
        const float xb = 320 + static_cast<float>(i) * 150;
        r.fill_polygon({{x - 1, 250}, {x + 1, 250}, {xb + 2, 360}, {xb - 2, 360}}, Color::rgb(255, 255, 255, 16));
    }
    // The lamp and its light on the floor.
    rect(r, 270, 0, 370, 8, Color::rgb(24, 26, 30));
    rect(r, 280, 8, 360, 12, Color::rgb(255, 244, 210));
    r.fill_polygon({{280, 12}, {360, 12}, {520, 330}, {120, 330}}, Color::rgb(255, 240, 200, 22));
    r.fill_polygon(outline::ellipse({320, 318}, 210, 26, 48), Color::rgb(255, 240, 200, 30));
    return canvas.image();
}

std::shared_ptr<engine::ImageData> paint_thumbnail(const MapSpec& m) {
    engine::PictureCanvas canvas(360, 200);
    engine::Painter& r = canvas.painter();
    gradient(r, 0, 200, m.sky, Color::lerp(m.sky, Color::rgb(255, 255, 255), 0.5f));
    // The track from the start to a bit past the first flag, its heights fitted into the lower half.
    const float span = std::min(m.flag_x[2], m.flag_x[0] * 1.6f);
    std::vector<float> heights;
    for (int i = 0; i <= 180; ++i) heights.push_back(terrain_height(m, span * static_cast<float>(i) / 180));
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const float range = std::max(8.f, *hi - *lo);
    auto y_of = [&](float h) { return 170 - (h - *lo) / range * 80; };
    std::vector<Vec2> ground, grass;
    for (size_t i = 0; i < heights.size(); ++i) {
        const float x = static_cast<float>(i) * 2;
        ground.push_back({x, y_of(heights[i])});
    }
    grass = ground;
    ground.push_back({362, 201});
    ground.push_back({-2, 201});
    r.fill_polygon(ground, m.ground);
    for (size_t i = grass.size(); i-- > 0;) grass.push_back({grass[i].x, grass[i].y + 7});
    r.fill_polygon(grass, m.stripe);
    // The first flag.
    const float fx = m.flag_x[0] / span * 360;
    const float fy = y_of(terrain_height(m, m.flag_x[0]));
    rect(r, fx - 1.5f, fy - 42, fx + 1.5f, fy, Color::rgb(240, 240, 240));
    r.fill_polygon({{fx + 1.5f, fy - 42}, {fx + 24, fy - 34}, {fx + 1.5f, fy - 26}}, Color::rgb(230, 60, 50));
    return canvas.image();
}

}  // namespace

std::shared_ptr<engine::ImageData> home_background_garage() {
    static const std::shared_ptr<engine::ImageData> made = later::picture(640, 360, paint_garage);
    return made;
}

std::shared_ptr<engine::ImageData> map_thumbnail(const MapSpec& m) {
    static std::map<int, std::shared_ptr<engine::ImageData>> made;
    if (auto it = made.find(m.number); it != made.end()) return it->second;
    // The map table outlives every screen, so the painter may keep the map by reference.
    return made[m.number] = later::picture(360, 200, [&m] { return paint_thumbnail(m); });
}

std::shared_ptr<engine::ImageData> vehicle_picture(const VehicleSpec& v, bool shadow) {
    static std::map<std::pair<const VehicleSpec*, bool>, std::shared_ptr<engine::ImageData>> made;
    const auto key = std::make_pair(&v, shadow);
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Vehicles come from the vehicle table, which outlives every screen: the painter keeps it by reference.
    return made[key] = later::picture(400, 220, [&v, shadow] {
               return vehicle_side_view(v, 400, 220, {.margin = 16, .shadow = shadow});
           });
}

namespace {

// Draws the vehicle's picture into the image on this object when the object first shows.
class vehicle_picture_on_show : public engine::Component {
    ENGINE_COMPONENT(vehicle_picture_on_show)
public:
    const VehicleSpec* vehicle = nullptr;
    bool shadow = true;

    void on_enable() override {
        auto* img = get_component<engine::Image>();
        if (!img || !vehicle || img->sprite()) return;
        img->set_sprite(vehicle_picture(*vehicle, shadow));
        later::make(img->sprite().get());
    }
};

}  // namespace

void show_vehicle_picture(engine::Image* img, const VehicleSpec& v, bool shadow) {
    auto* lazy = img->game_object()->add_component<vehicle_picture_on_show>();
    lazy->vehicle = &v;
    lazy->shadow = shadow;
    // The picture waits from now on, so a screen that paints while idle can make it before it shows.
    vehicle_picture(v, shadow);
    // Added to an object already showing, the component was enabled before it knew its vehicle.
    if (img->game_object()->active_in_hierarchy()) lazy->on_enable();
}

namespace {

constexpr int kTyreSize = 128;

std::shared_ptr<engine::ImageData> paint_tyre(const VehicleSpec& v) {
    const int size = kTyreSize;
    const Vec2 c{size / 2.f, size / 2.f};
    const float r = size / 2.f - 4;
    engine::PictureCanvas canvas(size, size);
    engine::Painter& img = canvas.painter();
    // Tread blocks around the rim, then the tyre, the rim in the vehicle's trim and the hub with bolts.
    const int blocks = 14;
    for (int i = 0; i < blocks; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(blocks);
        const Vec2 d{std::cos(a), std::sin(a)}, t{-d.y, d.x};
        const float w = 0.16f * r;
        img.fill_polygon({{c.x + d.x * (r * 0.86f) - t.x * w, c.y + d.y * (r * 0.86f) - t.y * w},
                     {c.x + d.x * r - t.x * w, c.y + d.y * r - t.y * w},
                     {c.x + d.x * r + t.x * w, c.y + d.y * r + t.y * w},
                     {c.x + d.x * (r * 0.86f) + t.x * w, c.y + d.y * (r * 0.86f) + t.y * w}},
                    v.look.tyre);
    }
    img.fill_circle(c, r * 0.9f, v.look.tyre);
    img.fill_circle(c, r * 0.82f, Color::lerp(v.look.tyre, Color::rgb(255, 255, 255), 0.12f));
    img.fill_circle(c, r * 0.76f, v.look.tyre);
    img.fill_circle(c, r * 0.52f, Color::rgb(190, 190, 196));
    img.fill_circle(c, r * 0.44f, Color::lerp(v.look.trim, Color::rgb(190, 190, 196), 0.35f));
    img.fill_circle(c, r * 0.2f, Color::rgb(120, 120, 126));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 5 - 1.5707963f;
        img.fill_circle({c.x + std::cos(a) * r * 0.31f, c.y + std::sin(a) * r * 0.31f}, r * 0.05f,
                   Color::rgb(90, 90, 96));
    }
    return canvas.image();
}

}  // namespace

std::shared_ptr<engine::ImageData> tyre_picture(const VehicleSpec& v) {
    static std::map<const VehicleSpec*, std::shared_ptr<engine::ImageData>> made;
    if (auto it = made.find(&v); it != made.end()) return it->second;
    return made[&v] = later::picture(kTyreSize, kTyreSize, [v] { return paint_tyre(v); });
}

}  // namespace content
