/*
 * Sets the mass of the first child's rigid body once, at start; without a child or a body nothing
 * changes.
 */
#include "game/core/test_3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void test_3::start() {
    engine::Transform* first = transform()->child_count() > 0 ? transform()->get_child(0) : nullptr;
    if (!first) return;
    if (auto* body = first->game_object()->get_component<engine::Rigidbody2D>()) body->set_mass(kMass);
}

}  // namespace game
