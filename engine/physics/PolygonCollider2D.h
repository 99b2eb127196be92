#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not, either winding), split into convex pieces for the solver.
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> pts);
    void local_shapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
