/*
 * Keeps an object at scale 0 for a timed wait, then hands it to a silent pop-in.
 */
#include "game/ui/hide_seconds.h"

#include "engine/core/GameObject.h"
#include "game/ui/effect_popup_show.h"

namespace game {

void hide_seconds::start() {
    started_ = true;
    transform()->set_local_scale({0.f, 0.f, 0.f});
    start_routine(wait_and_show());
}

void hide_seconds::on_enable() {
    // An enable before start is ignored; otherwise two waits would run and each would add a
    // pop-in.
    if (started_) start_routine(wait_and_show());
}

engine::Routine hide_seconds::wait_and_show() {
    co_await engine::wait_seconds(seconds_wait);
    auto* pop = game_object()->add_component<effect_popup_show>();
    pop->is_sound_popup = false;
    engine::destroy(this);
}

}  // namespace game
