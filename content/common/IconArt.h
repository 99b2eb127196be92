#pragma once
// Small flat icons painted into sprites: a list of filled shapes in a square of `size` pixels (origin top
// left, y down), painted in order by the engine's painter (engine::PictureCanvas) so that a later shape
// covers an earlier one, anti-aliased. A shape with `erase` set cuts a hole instead of painting.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace content::icon {

struct Shape {
    enum class Kind { Circle, Arc, Polygon, Stroke };
    Kind kind = Kind::Circle;
    engine::Color color = engine::Color::white();
    bool erase = false;
    // Circle: centre `a` and radius `outer`. Arc: the ring between `inner` and `outer` around `a`, from
    // angle `from` to `to` (degrees, counter-clockwise from the right, as seen on screen).
    engine::Vec2 a{};
    float inner = 0;
    float outer = 0;
    float from = 0;
    float to = 360;
    // Stroke: a segment from `a` to `b` with round ends, `outer` wide.
    engine::Vec2 b{};
    // Polygon: a simple polygon.
    std::vector<engine::Vec2> points{};
};

Shape circle(engine::Vec2 centre, float radius, engine::Color c);
Shape arc(engine::Vec2 centre, float inner, float outer, float from_deg, float to_deg, engine::Color c);
Shape polygon(std::vector<engine::Vec2> points, engine::Color c);
Shape stroke(engine::Vec2 from, engine::Vec2 to, float width, engine::Color c);
// The same shape cutting a hole.
Shape erased(Shape s);

// A five-pointed star with its first point straight up.
std::vector<engine::Vec2> star_points(engine::Vec2 centre, float outer, float inner);

std::shared_ptr<engine::ImageData> paint(int size, const std::vector<Shape>& shapes);

}  // namespace content::icon
