/*
 * Scales a rigid body's mass once at start, reading the current mass before automatic mass is
 * turned off and the product set.
 */
#include "game/race/multi_auto_mass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void multi_auto_mass::apply(engine::Rigidbody2D* rb, float r) {
    if (!rb) return;
    float m = rb->mass();
    rb->set_use_auto_mass(false);
    rb->set_mass(m * r);
}

void multi_auto_mass::start() { apply(get_component<engine::Rigidbody2D>(), rate); }

}  // namespace game
