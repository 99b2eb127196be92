#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    // Rounds the corners by this radius (added outside the box).
    float edge_radius() const { return edge_radius_; }
    void set_edge_radius(float r);
    void local_shapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1, 1};
    float edge_radius_ = 0;
};

}  // namespace engine
