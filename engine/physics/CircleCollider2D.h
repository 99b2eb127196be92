#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` centred on the offset. The object's larger scale axis scales the radius.
class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void set_radius(float r);
    void local_shapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
