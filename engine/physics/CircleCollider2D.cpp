#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/FiniteArgs.h"

namespace engine {

void CircleCollider2D::set_radius(float r) {
    if (!finite_args(*this, "set_radius", {r})) return;
    if (r != radius_) geometry_changed();
    radius_ = r;
}

void CircleCollider2D::local_shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset();
    s.radius = std::fabs(radius_);
    out.push_back(std::move(s));
}

}  // namespace engine
