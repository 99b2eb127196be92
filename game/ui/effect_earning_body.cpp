/*
 * Sums forces between fixed steps, then turns them into velocity and that new velocity into
 * movement, clearing the sum each step.
 */
#include "game/ui/effect_earning_body.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void effect_earning_body::set_static(bool frozen) {
    is_static = frozen;
    if (frozen) {
        velocity = {};
        force_ = {};
    }
}

void effect_earning_body::add_force(engine::Vec2 force) {
    if (is_static) return;
    force_ = force_ + force;
}

void effect_earning_body::fixed_update() {
    // Keeps the division by mass below valid; forces gathered meanwhile are dropped, not saved up.
    if (is_static || mass <= 0.f) {
        force_ = {};
        return;
    }
    const float dt = engine::Time::fixed_delta_time();
    // Gravity ignores mass: a gravity_scale of -0.5 gives +4.905, which is upward.
    const engine::Vec2 accel = force_ / mass + engine::Vec2{0.f, kGravity * gravity_scale};
    velocity = velocity + accel * dt;
    force_ = {};
    engine::Transform* t = transform();
    const engine::Vec3 p = t->position();
    t->set_position({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

}  // namespace game
