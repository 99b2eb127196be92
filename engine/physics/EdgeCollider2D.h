#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of edges through `points`, solid from both sides unless made one-sided. Consecutive edges
// join smoothly, so a body slides across the joints without catching. A one-sided chain stops bodies only
// on the left of the points' direction (above, for points that run left to right): ground that nothing
// reaches from below needs no second, reversed chain, which halves its contacts. Ray casts meet an edge
// from either side in both forms.
class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> pts);
    bool one_sided() const { return one_sided_; }
    void set_one_sided(bool one_sided);
    void local_shapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool one_sided_ = false;
};

}  // namespace engine
