#pragma once
#include "engine/core/Component.h"

namespace game {

// Debug helper: when it starts, makes its first child's rigid body weigh 30.
class test_3 : public engine::Component {
    ENGINE_COMPONENT(test_3)
public:
    static constexpr float kMass = 30;
    void start() override;
};

}  // namespace game
