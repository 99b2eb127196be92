#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// On a wheel probe (a trigger copy of a wheel, placed as the wheel's child): lifts a wheel that has sunk
// under the ground.
class wheel_under_ground_detect : public engine::Component {
    ENGINE_COMPONENT(wheel_under_ground_detect)
public:
    static constexpr float kLift = 0.7f;

    void update() override;
    void on_trigger_enter_2d(engine::Collider2D& other) override;

    // The probe's downward ray reports distance 0 (nothing below, or the start inside a collider), and the
    // ground lies above the wheel's centre.
    bool is_sunk() const;
};

}  // namespace game
