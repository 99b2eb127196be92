#include "content/common/IconArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace content::icon {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kSamples = 3;
constexpr float kPi = 3.14159265f;

bool in_polygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool covers(const Shape& s, Vec2 p) {
    switch (s.kind) {
        case Shape::Kind::Circle: {
            const float dx = p.x - s.a.x, dy = p.y - s.a.y;
            return dx * dx + dy * dy <= s.outer * s.outer;
        }
        case Shape::Kind::Arc: {
            const float dx = p.x - s.a.x, dy = s.a.y - p.y;  // y up for the angle
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < s.inner || r > s.outer) return false;
            float deg = std::atan2(dy, dx) * 180.f / kPi;
            while (deg < s.from) deg += 360.f;
            return deg <= s.to;
        }
        case Shape::Kind::Polygon:
            return s.points.size() >= 3 && in_polygon(s.points, p);
        case Shape::Kind::Stroke:
            return distance_to_segment(p, s.a, s.b) <= s.outer / 2;
    }
    return false;
}

}  // namespace

Shape circle(Vec2 centre, float radius, Color c) {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.a = centre;
    s.outer = radius;
    s.color = c;
    return s;
}

Shape arc(Vec2 centre, float inner, float outer, float from_deg, float to_deg, Color c) {
    Shape s;
    s.kind = Shape::Kind::Arc;
    s.a = centre;
    s.inner = inner;
    s.outer = outer;
    s.from = from_deg;
    s.to = to_deg;
    s.color = c;
    return s;
}

Shape polygon(std::vector<Vec2> points, Color c) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = std::move(points);
    s.color = c;
    return s;
}

Shape stroke(Vec2 from, Vec2 to, float width, Color c) {
    Shape s;
    s.kind = Shape::Kind::Stroke;
    s.a = from;
    s.b = to;
    s.outer = width;
    s.color = c;
    return s;
}

Shape erased(Shape s) {
    s.erase = true;
    return s;
}

std::vector<Vec2> star_points(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

std::shared_ptr<engine::ImageData> paint(int size, const std::vector<Shape>& shapes) {
    auto img = std::make_shared<engine::ImageData>();
    img->width = size;
    img->height = size;
    img->id = engine::ImageData::next_id();
    img->rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    const float step = 1.f / kSamples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Premultiplied sums over the samples, so edges blend to transparent without dark fringes.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                                 static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step};
                    const Shape* top = nullptr;
                    for (const Shape& s : shapes)
                        if (covers(s, p)) top = s.erase ? nullptr : &s;
                    if (!top) continue;
                    const Color c = top->color;
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const std::size_t i = static_cast<std::size_t>((y * size + x) * 4);
            if (a > 0) {
                img->rgba[i] = static_cast<std::uint8_t>(std::lround(r / a * 255.f));
                img->rgba[i + 1] = static_cast<std::uint8_t>(std::lround(g / a * 255.f));
                img->rgba[i + 2] = static_cast<std::uint8_t>(std::lround(b / a * 255.f));
            }
            img->rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a / (kSamples * kSamples) * 255.f));
        }
    }
    return img;
}

}  // namespace content::icon
