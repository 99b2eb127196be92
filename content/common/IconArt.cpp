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

// A box around everything a shape can cover, a pixel wider on every side than its outline so that no
// rounding at the edge can put a covered point outside it.
struct Box {
    float x0, y0, x1, y1;
    bool meets(float px0, float py0, float px1, float py1) const {
        return x0 <= px1 && px0 <= x1 && y0 <= py1 && py0 <= y1;
    }
};

Box bounds(const Shape& s) {
    auto around = [](Vec2 a, Vec2 b, float reach) {
        return Box{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                   std::max(a.y, b.y) + reach};
    };
    switch (s.kind) {
        case Shape::Kind::Circle:
        case Shape::Kind::Arc:
            return around(s.a, s.a, std::fabs(s.outer) + 1);
        case Shape::Kind::Polygon: {
            if (s.points.size() < 3) return {1, 1, 0, 0};  // covers nothing
            Box b = around(s.points[0], s.points[0], 1);
            for (const Vec2& p : s.points) {
                b.x0 = std::min(b.x0, p.x - 1);
                b.y0 = std::min(b.y0, p.y - 1);
                b.x1 = std::max(b.x1, p.x + 1);
                b.y1 = std::max(b.y1, p.y + 1);
            }
            return b;
        }
        case Shape::Kind::Stroke:
            return around(s.a, s.b, std::fabs(s.outer) / 2 + 1);
    }
    return {1, 1, 0, 0};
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
    std::vector<Box> boxes;
    boxes.reserve(shapes.size());
    for (const Shape& s : shapes) boxes.push_back(bounds(s));
    std::vector<const Shape*> near;  // the shapes that may cover some of the pixel, in painting order
    near.reserve(shapes.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            near.clear();
            for (std::size_t k = 0; k < shapes.size(); ++k)
                if (boxes[k].meets(fx, fy, fx + 1, fy + 1)) near.push_back(&shapes[k]);
            if (near.empty()) continue;
            // Premultiplied sums over the samples, so edges blend to transparent without dark fringes.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{fx + (static_cast<float>(sx) + 0.5f) * step,
                                 fy + (static_cast<float>(sy) + 0.5f) * step};
                    // The last shape that covers the sample paints it (or erases it): look from the top down.
                    const Shape* top = nullptr;
                    for (auto it = near.rbegin(); it != near.rend(); ++it) {
                        if (covers(**it, p)) {
                            top = (*it)->erase ? nullptr : *it;
                            break;
                        }
                    }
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
