#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/FiniteArgs.h"

namespace engine {

void BoxCollider2D::set_size(Vec2 s) {
    if (!finite_args(*this, "set_size", {s.x, s.y})) return;
    if (!(s == size_)) geometry_changed();
    size_ = s;
}

void BoxCollider2D::set_edge_radius(float r) {
    if (!finite_args(*this, "set_edge_radius", {r})) return;
    if (r != edge_radius_) geometry_changed();
    edge_radius_ = r;
}

void BoxCollider2D::local_shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    float hx = std::fabs(size_.x) * 0.5f + edge_radius_, hy = std::fabs(size_.y) * 0.5f + edge_radius_;
    Vec2 o = offset();
    s.points = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    out.push_back(std::move(s));
}

}  // namespace engine
