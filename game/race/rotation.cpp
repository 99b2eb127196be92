/*
 * Turns the object by step_angle when more than step_interval has passed, then counts from the
 * current time, so a long frame gives one step, not several.
 */
#include "game/race/rotation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void rotation::start() { last_step_time = engine::Time::time(); }

void rotation::step(float now) {
    if (!(now - last_step_time > step_interval)) return;
    last_step_time = now;
    transform()->set_local_rotation(transform()->local_rotation() - step_angle);
}

void rotation::update() { step(engine::Time::time()); }

}  // namespace game
