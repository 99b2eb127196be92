#pragma once
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// Multiplies the mass of its object's rigid body by `rate` when it starts (automatic mass off).
class multi_auto_mass : public engine::Component {
    ENGINE_COMPONENT(multi_auto_mass)
public:
    float rate = 2;
    void start() override;

    // The body's own mass setting, so it survives later changes of the body type.
    static void apply(engine::Rigidbody2D* rb, float rate);
};

}  // namespace game
