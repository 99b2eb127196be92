/*
 * Compares each child's index with the stored vehicle choice, so a choice with no matching child
 * leaves every picture hidden.
 */
#include "game/garage/car_preview.h"

#include "engine/core/GameObject.h"
#include "game/garage/vehicle_selector.h"

namespace game {

void car_preview::on_enable() {
    const int selected = vehicle_selector::selected_vehicle();
    engine::Transform* t = transform();
    for (int k = 0; k < t->child_count(); ++k) t->get_child(k)->game_object()->set_active(k == selected);
}

}  // namespace game
