/*
 * Slows the global clock for a while; the wait is slowed too, so 1 s at 0.5 lasts about 2 real
 * seconds.
 */
#include "game/ui/effect_slow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void effect_slow::start() {
    engine::Time::set_time_scale(slow_percent);
    start_routine(wait_and_restore());
}

engine::Routine effect_slow::wait_and_restore() {
    co_await engine::wait_seconds(time_slow);
    engine::destroy(this);
    engine::Time::set_time_scale(1.f);
}

}  // namespace game
