#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry {

// Twice the signed area of a polygon (positive when counter-clockwise).
float signed_area2(const std::vector<Vec2>& pts);
// True when the polygon is convex (collinear points allowed).
bool is_convex(const std::vector<Vec2>& pts);
// Splits a simple polygon (either winding) into triangles, three points each (ear clipping).
std::vector<Vec2> triangulate(const std::vector<Vec2>& pts);
// Drops consecutive points closer than min_dist (and a last point equal to the first when closed).
std::vector<Vec2> remove_close_points(const std::vector<Vec2>& pts, float min_dist, bool closed);

}  // namespace engine::geometry
