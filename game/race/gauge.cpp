/*
 * Turns the needle to a given value: 0.25 gives -45 degrees; without a needle only value changes.
 */
#include "game/race/gauge.h"

#include "engine/core/GameObject.h"
#include "game/core/helper.h"

namespace game {

void gauge::start() {
    if (auto* n = helper::get_child(game_object(), "needle")) needle = n->transform();
}

void gauge::set_needle(float v) {
    value = v;
    if (auto* n = needle.get()) n->set_local_rotation(-180.f * v);
}

}  // namespace game
