/*
 * Recolours the child images in place, by child order.
 */
#include "game/ui/stars_3.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void stars_3::set_stars(int n) {
    engine::Transform* t = transform();
    for (int i = 0; i < 3 && i < t->child_count(); ++i) {
        auto* image = t->get_child(i)->game_object()->get_component<engine::Image>();
        if (!image) continue;
        // With n = 2, children 0 and 1 get 255 and child 2 gets 70.
        const int v = i < n ? 255 : 70;
        image->set_color(engine::Color::rgb(v, v, v, 255));
    }
}

}  // namespace game
