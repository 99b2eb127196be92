#include "content/common/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace content::icon {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kSamples = 3;
constexpr float kPi = 3.14159265f;

// Where the line at height y crosses the polygon's edges (an edge's lower end counts, its upper end does
// not): a point of the line lies inside exactly when an odd number of these lie right of it.
void crossings_of(const std::vector<Vec2>& poly, float y, std::vector<float>& out) {
    out.clear();
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[j];
        if ((a.y > y) != (b.y > y)) out.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
}

bool odd_crossings_right_of(const std::vector<float>& xs, float x) {
    bool in = false;
    for (float c : xs)
        if (x < c) in = !in;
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

// The angle of the last sample seen from the last arc centre, which the next arc round the same centre
// (a ring of teeth) would work out again.
struct AngleSeen {
    Vec2 p{-1e30f, -1e30f}, centre;
    float r = 0, deg = 0;
    bool has_deg = false;  // the angle is worked out only for a sample inside some ring
};

bool covers(const Shape& s, Vec2 p, AngleSeen& seen) {
    switch (s.kind) {
        case Shape::Kind::Circle: {
            const float dx = p.x - s.a.x, dy = p.y - s.a.y;
            return dx * dx + dy * dy <= s.outer * s.outer;
        }
        case Shape::Kind::Arc: {
            if (seen.p.x != p.x || seen.p.y != p.y || seen.centre.x != s.a.x || seen.centre.y != s.a.y) {
                const float dx = p.x - s.a.x, dy = s.a.y - p.y;  // y up for the angle
                seen = {p, s.a, std::sqrt(dx * dx + dy * dy), 0, false};
            }
            if (seen.r < s.inner || seen.r > s.outer) return false;
            // A whole ring from 0: the angle, in -180..180 and moved up by 360 while below 0, never passes
            // it.
            if (s.from == 0 && s.to >= 360) return true;
            if (!seen.has_deg) {
                seen.deg = std::atan2(s.a.y - p.y, p.x - s.a.x) * 180.f / kPi;
                seen.has_deg = true;
            }
            float deg = seen.deg;
            while (deg < s.from) deg += 360.f;
            return deg <= s.to;
        }
        case Shape::Kind::Polygon: {
            if (s.points.size() < 3) return false;
            std::vector<float> xs;
            crossings_of(s.points, p.y, xs);
            return odd_crossings_right_of(xs, p.x);
        }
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

// Whether a circle or ring may cover a point of the pixel with top left (x, y): some of the pixel lies
// within its outer radius and, for a ring, some beyond its inner one. The margin is far wider than the
// rounding of a sample's distance, so no sample the shape covers is left out. Other shapes always may.
bool reaches_between_radii(const Shape& s, float x, float y) {
    if (s.kind != Shape::Kind::Circle && s.kind != Shape::Kind::Arc) return true;
    constexpr float kMargin = 0.01f;
    const float nx = std::clamp(s.a.x, x, x + 1) - s.a.x, ny = std::clamp(s.a.y, y, y + 1) - s.a.y;
    const float outer = std::fabs(s.outer) + kMargin;
    if (nx * nx + ny * ny > outer * outer) return false;
    if (s.kind == Shape::Kind::Circle || s.inner <= kMargin) return true;
    const float fx = std::max(std::fabs(x - s.a.x), std::fabs(x + 1 - s.a.x));
    const float fy = std::max(std::fabs(y - s.a.y), std::fabs(y + 1 - s.a.y));
    const float inner = s.inner - kMargin;
    return fx * fx + fy * fy >= inner * inner;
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
    std::vector<std::size_t> near;  // the shapes that may cover some of the pixel, in painting order
    near.reserve(shapes.size());
    // For each polygon that meets the pixel row, where each of the row's sample lines crosses its edges.
    std::vector<std::array<std::vector<float>, kSamples>> crossings(shapes.size());
    for (int y = 0; y < size; ++y) {
        const float fy = static_cast<float>(y);
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            const Shape& s = shapes[k];
            if (s.kind != Shape::Kind::Polygon || s.points.size() < 3 || !boxes[k].meets(0, fy, 1e9f, fy + 1))
                continue;
            for (int sy = 0; sy < kSamples; ++sy)
                crossings_of(s.points, fy + (static_cast<float>(sy) + 0.5f) * step, crossings[k][sy]);
        }
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x);
            near.clear();
            for (std::size_t k = 0; k < shapes.size(); ++k)
                if (boxes[k].meets(fx, fy, fx + 1, fy + 1) && reaches_between_radii(shapes[k], fx, fy))
                    near.push_back(k);
            if (near.empty()) continue;
            // Premultiplied sums over the samples, so edges blend to transparent without dark fringes.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{fx + (static_cast<float>(sx) + 0.5f) * step,
                                 fy + (static_cast<float>(sy) + 0.5f) * step};
                    // The last shape that covers the sample paints it (or erases it): look from the top down.
                    const Shape* top = nullptr;
                    AngleSeen seen;
                    for (auto it = near.rbegin(); it != near.rend(); ++it) {
                        const Shape& s = shapes[*it];
                        const bool in = s.kind == Shape::Kind::Polygon
                                            ? odd_crossings_right_of(crossings[*it][sy], p.x)
                                            : covers(s, p, seen);
                        if (in) {
                            top = s.erase ? nullptr : &s;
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
