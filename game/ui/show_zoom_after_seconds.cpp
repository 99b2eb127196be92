/*
 * Start collapses the scale, then one routine restores it.
 */
#include "game/ui/show_zoom_after_seconds.h"

#include "engine/core/GameObject.h"

namespace game {

void show_zoom_after_seconds::start() {
    transform()->set_local_scale({0.f, 0.f, 0.f});
    start_routine(wait_and_show());
}

engine::Routine show_zoom_after_seconds::wait_and_show() {
    co_await engine::wait_seconds(seconds_wait);
    // The scale becomes 1 whatever it was before start.
    transform()->set_local_scale({1.f, 1.f, 1.f});
}

}  // namespace game
