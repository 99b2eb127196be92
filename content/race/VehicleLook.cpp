#include "content/race/VehicleLook.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "content/common/Raster.h"

namespace content {

using engine::Color;
using engine::Vec2;

Color part_color(const VehicleSpec& v, PartTone tone) {
    switch (tone) {
        case PartTone::Paint:
            return v.paint;
        case PartTone::PaintDark:
            return {v.paint.r * 0.55f, v.paint.g * 0.55f, v.paint.b * 0.55f, v.paint.a};
        case PartTone::PaintLight:
            return Color::lerp(v.paint, Color::white(), 0.3f);
        case PartTone::Trim:
            return v.trim;
        case PartTone::Dark:
            return Color::rgb(34, 36, 42);
        case PartTone::Metal:
            return Color::rgb(176, 180, 188);
        case PartTone::Glass:
            return Color{0.75f, 0.88f, 0.95f, 0.85f};
        case PartTone::Lamp:
            return Color::rgb(255, 236, 160);
        case PartTone::TailLamp:
            return Color::rgb(220, 40, 40);
        case PartTone::Flame:
            return Color::rgb(255, 140, 30);
        case PartTone::Decal:
            return Color::rgb(245, 245, 240);
    }
    return v.paint;
}

std::shared_ptr<engine::ImageData> vehicle_side_view(const VehicleSpec& v, int width, int height) {
    static std::map<std::tuple<const VehicleSpec*, int, int>, std::shared_ptr<engine::ImageData>> made;
    const auto key = std::make_tuple(&v, width, height);
    if (auto it = made.find(key); it != made.end()) return it->second;

    // Bounds of what is drawn, in the body's frame (y up).
    const float helmet_r = v.head_radius * 1.15f;
    const Vec2 helmet{v.head.x, v.head.y + v.head_radius * 0.25f};
    float x0 = std::min(v.rear_x - v.wheel_radius, helmet.x - helmet_r);
    float x1 = std::max(v.front_x + v.wheel_radius, helmet.x + helmet_r);
    float y0 = v.wheel_y - v.wheel_radius, y1 = helmet.y + helmet_r;
    auto grow = [&](const std::vector<Vec2>& pts) {
        for (Vec2 p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    };
    grow(v.body_look);
    for (const VehiclePart& part : v.parts) grow(part.points);
    const float margin = 1.5f;
    const float scale = std::min((static_cast<float>(width) - 2 * margin) / (x1 - x0),
                                 (static_cast<float>(height) - 2 * margin) / (y1 - y0));
    const float ox = (static_cast<float>(width) - (x1 - x0) * scale) / 2 - x0 * scale;
    const float oy = (static_cast<float>(height) + (y1 - y0) * scale) / 2 + y0 * scale;
    auto at = [&](Vec2 p) { return Vec2{ox + p.x * scale, oy - p.y * scale}; };
    auto shape = [&](const std::vector<Vec2>& pts) {
        std::vector<Vec2> out;
        for (Vec2 p : pts) out.push_back(at(p));
        return out;
    };

    Raster r(width, height);
    // Back to front in the race's drawing orders: parts behind the driver, the driver, the body, the
    // parts on it, the wheels, the parts over the wheels.
    auto parts_of = [&](int lo, int hi) {
        for (const VehiclePart& part : v.parts)
            if (part.order >= lo && part.order <= hi)
                r.fill_polygon(shape(part.points), part_color(v, part.tone));
    };
    parts_of(0, 1);
    r.fill_circle(at(v.head), v.head_radius * scale, Color::rgb(244, 200, 160));
    r.fill_circle(at(helmet), helmet_r * scale, Color{v.trim.r * 0.8f, v.trim.g * 0.8f, v.trim.b * 0.8f, 1});
    parts_of(2, 4);
    r.fill_polygon(shape(v.body_look), v.paint);
    parts_of(5, 6);
    for (float wx : {v.rear_x, v.front_x}) {
        const Vec2 c = at({wx, v.wheel_y});
        r.fill_circle(c, v.wheel_radius * scale, v.tyre);
        r.fill_circle(c, v.wheel_radius * scale * 0.62f, Color::rgb(170, 172, 180));
        r.fill_circle(c, v.wheel_radius * scale * 0.22f, Color::rgb(96, 98, 106));
    }
    parts_of(7, 100);
    return made[key] = r.image();
}

}  // namespace content
