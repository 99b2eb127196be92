/*
 * Adds a trigger box to its own object on start and sizes it only if the fit succeeded.
 */
#include "game/race/auto_bound_test.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/race/ground_trigger_v1.h"

namespace game {

void auto_bound_test::start() {
    parent = transform()->parent();
    bool fitted = ground_trigger_v1::fit_bounds(parent.get(), car_bounds);
    auto* box = game_object()->add_component<engine::BoxCollider2D>();
    box->set_is_trigger(true);
    if (fitted) {
        box->set_size(car_bounds.size());
        // The offset is relative to this object: a centre at x 12 with the object at 10 gives 2.
        box->set_offset(car_bounds.center - transform()->position().xy());
    }
}

}  // namespace game
