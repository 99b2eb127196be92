/*
 * Paints small icons from a list of shapes. The builder functions fill in just the fields their
 * kind of shape uses, and the painting step walks the list in order, handing circles and polygons
 * straight to the canvas painter and turning arcs and strokes into outlines first.
 */
#include "content/common/IconArt.h"

#include <cmath>
#include <utility>

#include "content/common/Outlines.h"
#include "engine/render/PictureCanvas.h"

namespace content::icon {

using engine::Color;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

Shape circle(Vec2 centre, float radius, Color c) {
    return {.kind = Shape::Kind::Circle, .color = c, .a = centre, .outer = radius};
}

Shape arc(Vec2 centre, float inner, float outer, float from_deg, float to_deg, Color c) {
    return {.kind = Shape::Kind::Arc, .color = c, .a = centre, .inner = inner, .outer = outer, .from = from_deg,
            .to = to_deg};
}

Shape polygon(std::vector<Vec2> points, Color c) {
    return {.kind = Shape::Kind::Polygon, .color = c, .points = std::move(points)};
}

// The full width goes into `outer`, which capsule() halves: a width of 6 gives ends of radius 3.
Shape stroke(Vec2 from, Vec2 to, float width, Color c) {
    return {.kind = Shape::Kind::Stroke, .color = c, .a = from, .outer = width, .b = to};
}

Shape erased(Shape s) {
    s.erase = true;
    return s;
}

std::vector<Vec2> star_points(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Ten points 36 degrees apart, outer and inner in turn. With y down, -90 degrees is
        // straight up, so point 0 lies at centre.y - outer and point 5, an inner one, straight
        // below the centre.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

std::shared_ptr<engine::ImageData> paint(int size, const std::vector<Shape>& shapes) {
    engine::PictureCanvas canvas(size, size);
    engine::Painter& p = canvas.painter();
    auto fill = [&p](const Shape& s, Color c) {
        switch (s.kind) {
            case Shape::Kind::Circle:
                p.fill_circle(s.a, s.outer, c);
                break;
            case Shape::Kind::Arc:
                p.fill_polygon(outline::ring(s.a, s.inner, s.outer, s.from, s.to), c);
                break;
            case Shape::Kind::Polygon:
                p.fill_polygon(s.points, c);
                break;
            case Shape::Kind::Stroke:
                p.fill_polygon(outline::capsule(s.a, s.b, s.outer), c);
                break;
        }
    };
    for (const Shape& s : shapes) {
        // A hole is cut whole, whatever the shape's colour; a shape that lets some of what is under it
        // through covers it all the same: what is under is cut away first.
        const bool see_through = !s.erase && s.color.a < 1;
        // Half-transparent red over opaque blue thus ends as half-transparent red, not purple.
        // Opaque shapes skip the cut, as they cover what is below anyway.
        canvas.set_erasing(s.erase || see_through);
        if (s.erase || see_through) fill(s, Color::white());
        canvas.set_erasing(false);
        if (!s.erase) fill(s, s.color);
    }
    return canvas.image();
}

}  // namespace content::icon
