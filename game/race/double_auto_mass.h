#pragma once
#include "engine/core/Component.h"

namespace game {

// Doubles the mass of its object's rigid body when it starts (automatic mass off).
class double_auto_mass : public engine::Component {
    ENGINE_COMPONENT(double_auto_mass)
public:
    void start() override;
};

}  // namespace game
