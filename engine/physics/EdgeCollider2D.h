#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of edges through `points`, solid from both sides (terrain: a wheel or a ray from above
// meets it whichever way the points run). Consecutive edges join smoothly, so a body slides across the
// joints without catching.
class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> pts);
    void local_shapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
