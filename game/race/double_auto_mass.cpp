/*
 * Hands the object's rigid body to multi_auto_mass::apply with a factor of 2 at start.
 */
#include "game/race/double_auto_mass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/race/multi_auto_mass.h"

namespace game {

void double_auto_mass::start() { multi_auto_mass::apply(get_component<engine::Rigidbody2D>(), 2.f); }

}  // namespace game
