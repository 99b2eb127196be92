/*
 * Keeps an edge chain's points and sidedness, reports changes to them, and hands both out as one
 * Chain shape.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::set_points(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    geometry_changed();
}

void EdgeCollider2D::set_one_sided(bool one_sided) {
    if (one_sided != one_sided_) geometry_changed();
    one_sided_ = one_sided;
}

void EdgeCollider2D::local_shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Chain;
    s.one_sided = one_sided_;
    s.points.reserve(points_.size());
    // The offset is added to the copy only, so points() still returns what was set.
    for (const Vec2& p : points_) s.points.push_back(p + offset());
    out.push_back(std::move(s));
}

}  // namespace engine
