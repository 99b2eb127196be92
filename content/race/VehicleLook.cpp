#include "content/race/VehicleLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "content/common/Outlines.h"
#include "engine/render/PictureCanvas.h"

namespace content {

using engine::Color;
using engine::Vec2;

Color part_color(const VehicleSpec& v, PartTone tone) {
    switch (tone) {
        case PartTone::Paint:
            return v.look.paint;
        case PartTone::PaintDark:
            return {v.look.paint.r * 0.55f, v.look.paint.g * 0.55f, v.look.paint.b * 0.55f, v.look.paint.a};
        case PartTone::PaintLight:
            return Color::lerp(v.look.paint, Color::white(), 0.3f);
        case PartTone::Trim:
            return v.look.trim;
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
    return v.look.paint;
}

std::vector<Vec2> grown(const std::vector<Vec2>& pts, float by) {
    Vec2 c{0, 0};
    for (Vec2 p : pts) c = c + p;
    c = c * (1.f / static_cast<float>(pts.size()));
    std::vector<Vec2> out;
    for (Vec2 p : pts) {
        Vec2 d = p - c;
        const float len = std::sqrt(d.sqr_length());
        out.push_back(len > 0 ? p + d * (by / len) : p);
    }
    return out;
}

std::vector<Vec2> top_light(const std::vector<Vec2>& pts) {
    float top = pts[0].y;
    for (Vec2 p : pts) top = std::max(top, p.y);
    std::vector<Vec2> out;
    for (Vec2 p : pts) out.push_back({p.x * 0.94f, top - (top - p.y) * 0.38f - 0.02f});
    return out;
}

namespace {

constexpr float kPi = 3.14159265f;

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color lighter(Color c, float t) { return Color::lerp(c, Color::white(), t); }

// The race's shapes have their own point counts: 32 round an ellipse, 4 round each corner of a box.
std::vector<Vec2> ellipse(Vec2 c, float rx, float ry, int steps = 32) { return outline::ellipse(c, rx, ry, steps); }

// A w × h box around c with corners rounded by `radius`, turned by `degrees` (counter-clockwise, y up).
std::vector<Vec2> box(Vec2 c, float w, float h, float radius, float degrees = 0) {
    return outline::rounded_box(c, w, h, radius, degrees, 4);
}

// One filled shape of the side view, in the body's frame, at its drawing order.
struct Piece {
    std::vector<Vec2> points;
    Color color;
    int order;
};

// What the race builds around the parts, in the same sizes, colours and orders: the body's outline,
// fill and lit band (made before the parts, so drawn under parts of their order), then the driver and
// the wheels (made after, so drawn over them).
struct Pieces {
    std::vector<Piece> before_parts, after_parts;
};

Pieces race_pieces(const VehicleSpec& v) {
    Pieces out;
    out.before_parts = {{grown(v.look.body_look, 0.06f), darker(v.look.paint, 0.35f), 1},
                        {v.look.body_look, v.look.paint, 5},
                        {top_light(v.look.body_look), lighter(v.look.paint, 0.3f), 5}};
    const float r = v.physics.head_radius;
    const Vec2 head = v.physics.head, torso{head.x - r * 0.2f, head.y - r * 1.7f};
    // The arm sits on the torso, turned 25° down towards the wheel.
    const float turn = -25 * kPi / 180;
    const Vec2 arm{torso.x + r * 0.9f * std::cos(turn) - r * 0.2f * std::sin(turn),
                   torso.y + r * 0.9f * std::sin(turn) + r * 0.2f * std::cos(turn)};
    out.after_parts = {
        {box(torso, r * 1.9f, r * 2.2f, r * 0.6f), darker(v.look.trim, 0.85f), 2},
        {box(arm, r * 1.6f, r * 0.5f, 0.1f, -25), darker(v.look.trim, 0.65f), 2},
        {ellipse(head, r, r), Color::rgb(244, 200, 160), 3},
        {ellipse({head.x, head.y + r * 0.25f}, r * 1.15f, r * 1.15f), darker(v.look.trim, 0.8f), 4},
        {box({head.x + r * 0.45f, head.y}, r * 1.3f, r * 0.7f, r * 0.3f), Color::rgb(40, 50, 70), 4},
        {ellipse({head.x - r * 0.3f, head.y + r * 0.8f}, r * 0.3f, r * 0.225f), lighter(v.look.trim, 0.55f),
         4},
    };
    const float w = v.physics.wheel_radius;
    for (float x : {v.physics.rear_x, v.physics.front_x}) {
        const Vec2 c{x, v.physics.wheel_y};
        out.after_parts.push_back({ellipse(c, w, w, 48), v.look.tyre, 7});
        out.after_parts.push_back({ellipse(c, w * 0.86f, w * 0.86f, 48), lighter(v.look.tyre, 0.12f), 7});
        out.after_parts.push_back({ellipse(c, w * 0.625f, w * 0.625f), Color::rgb(170, 172, 180), 8});
        out.after_parts.push_back({ellipse(c, w * 0.525f, w * 0.525f), Color::rgb(96, 98, 106), 8});
        for (int k = 0; k < 3; ++k)
            out.after_parts.push_back(
                {box(c, w * 1.1f, w * 0.16f, 0, 60.f * static_cast<float>(k)), Color::rgb(200, 202, 210), 9});
        out.after_parts.push_back({ellipse(c, w * 0.2f, w * 0.2f), lighter(v.look.trim, 0.2f), 9});
    }
    return out;
}

}  // namespace

std::shared_ptr<engine::ImageData> vehicle_side_view(const VehicleSpec& v, int width, int height,
                                                     SideViewStyle style) {
    static std::map<std::tuple<const VehicleSpec*, int, int, float, bool>, std::shared_ptr<engine::ImageData>>
        made;
    const auto key = std::make_tuple(&v, width, height, style.margin, style.shadow);
    if (auto it = made.find(key); it != made.end()) return it->second;

    const Pieces pieces = race_pieces(v);
    // The shadow on the ground line: as long as the vehicle, a thin ellipse under the wheels.
    const float ground = v.physics.wheel_y - v.physics.wheel_radius;
    std::vector<Vec2> shadow;

    // Bounds of what is drawn, in the body's frame (y up).
    float x0 = v.physics.rear_x, x1 = v.physics.front_x, y0 = ground, y1 = v.physics.head.y;
    auto grow = [&](const std::vector<Vec2>& pts) {
        for (Vec2 p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    };
    for (const auto* list : {&pieces.before_parts, &pieces.after_parts})
        for (const Piece& p : *list) grow(p.points);
    for (const VehiclePart& part : v.look.parts) grow(part.points);
    if (style.shadow) {
        shadow = ellipse({(x0 + x1) / 2, ground}, (x1 - x0) * 0.5f, 0.08f, 40);
        grow(shadow);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float scale = std::min((w - 2 * style.margin) / (x1 - x0), (h - 2 * style.margin) / (y1 - y0));
    const float ox = (w - (x1 - x0) * scale) / 2 - x0 * scale;
    const float oy = (h + (y1 - y0) * scale) / 2 + y0 * scale;
    auto shape = [&](const std::vector<Vec2>& pts) {
        std::vector<Vec2> out;
        for (Vec2 p : pts) out.push_back({ox + p.x * scale, oy - p.y * scale});
        return out;
    };

    engine::PictureCanvas canvas(width, height);
    engine::Painter& r = canvas.painter();
    if (style.shadow) r.fill_polygon(shape(shadow), Color::rgb(0, 0, 0, 70));
    // Back to front by drawing order; within one order in the order the race makes its sprites.
    int last = 0;
    for (const VehiclePart& part : v.look.parts) last = std::max(last, part.order);
    for (const Piece& p : pieces.after_parts) last = std::max(last, p.order);
    for (int order = 0; order <= last; ++order) {
        for (const Piece& p : pieces.before_parts)
            if (p.order == order) r.fill_polygon(shape(p.points), p.color);
        for (const VehiclePart& part : v.look.parts)
            if (part.order == order) r.fill_polygon(shape(part.points), part_color(v, part.tone));
        for (const Piece& p : pieces.after_parts)
            if (p.order == order) r.fill_polygon(shape(p.points), p.color);
    }
    return made[key] = canvas.image();
}

}  // namespace content
