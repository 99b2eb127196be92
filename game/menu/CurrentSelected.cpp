/*
 * Measures on update how far this item lies from the centre point and, below 100 units, writes its
 * id into whichever lists are set.
 */
#include "game/menu/CurrentSelected.h"

#include "engine/core/Transform.h"
#include "game/menu/CarSelect.h"
#include "game/menu/LevelSelect.h"

namespace game {

void CurrentSelected::update() {
    engine::Transform* centre = centerPoint.get();
    if (!centre) return;
    const engine::Vec3 d = transform()->position() - centre->position();
    distance_to_center = d.length();
    // Exactly 100 counts as outside; the lists then keep the id they last received.
    if (distance_to_center >= kCentreDistance) return;
    if (CarSelect* cars = carSelect.get()) cars->id = id;
    if (LevelSelect* levels = levelSelect.get()) levels->id = id;
}

}  // namespace game
