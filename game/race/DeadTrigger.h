#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// On the driver's head trigger: a touch of the ground puts the driver down and opens the continue offer.
class DeadTrigger : public engine::Component {
    ENGINE_COMPONENT(DeadTrigger)
public:
    void on_trigger_enter_2d(engine::Collider2D& other) override;
};

}  // namespace game
