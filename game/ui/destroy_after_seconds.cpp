/*
 * Runs one routine from start() that reads seconds_wait once, so changing it mid-wait has no
 * effect.
 */
#include "game/ui/destroy_after_seconds.h"

#include "engine/core/GameObject.h"

namespace game {

void destroy_after_seconds::start() { start_routine(wait_and_destroy()); }

engine::Routine destroy_after_seconds::wait_and_destroy() {
    co_await engine::wait_seconds(seconds_wait);
    engine::destroy(game_object());
}

}  // namespace game
