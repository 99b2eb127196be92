#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The little rigid body of a reward particle. It is integrated here, on the fixed step, and never joins
// the race's physics world, so a burst of coins can never push or be pushed by the vehicle. Units are those
// of the particle's transform (reference pixels on the canvas); forces act in the default force mode: a
// force added once changes the velocity by force / mass x the fixed step, on the next fixed step.
class effect_earning_body : public engine::Component {
    ENGINE_COMPONENT(effect_earning_body)
public:
    // The physics world's gravity, in the body's units per second squared.
    static constexpr float kGravity = -9.81f;

    float mass = 1.f;
    // -0.5 makes the body drift upward.
    float gravity_scale = 1.f;
    // Kept for completeness: the body has no rotation to slow down.
    float angular_drag = 0.05f;
    // A static body is frozen: it ignores forces and gravity and keeps no velocity.
    bool is_static = false;
    engine::Vec2 velocity{};

    void set_static(bool frozen);
    // Adds a force for the next fixed step; ignored while the body is static.
    void add_force(engine::Vec2 force);
    engine::Vec2 pending_force() const { return force_; }

    void fixed_update() override;

private:
    engine::Vec2 force_{};
};

}  // namespace game
