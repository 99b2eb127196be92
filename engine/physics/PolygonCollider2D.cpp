/*
 * Holds the polygon's points, reports each new set through geometry_changed, and hands out one
 * Polygon shape with the collider's offset added to every point.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::set_points(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    geometry_changed();
}

void PolygonCollider2D::local_shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points.reserve(points_.size());
    for (const Vec2& p : points_) s.points.push_back(p + offset());
    out.push_back(std::move(s));
}

}  // namespace engine
