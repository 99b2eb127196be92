#include "game/ui/goals_obj.h"

#include "engine/core/GameObject.h"
#include "game/ui/effect_fade_v1.h"

namespace game {

void goals_obj::start() {
    if (engine::GameObject* container = stars_container.get()) {
        const int hidden = 3 - stars;
        engine::Transform* t = container->transform();
        for (int i = 0; i < hidden && i < 3 && i < t->child_count(); ++i)
            t->get_child(i)->game_object()->set_active(false);
    }
    start_routine(fade_routine());
}

engine::Routine goals_obj::fade_routine() {
    engine::Ref<effect_fade_v1> fade = effect_fade_v1::init(game_object());
    co_await engine::wait_seconds(1.0);
    if (effect_fade_v1* f = fade.get()) f->hide_fade_out_and_destroy();
}

}  // namespace game
