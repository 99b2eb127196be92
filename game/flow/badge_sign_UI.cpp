/*
 * Starts a zoom from 1 to 1.1 on its own object once more than 0.51 s (by default) have passed;
 * the time is stamped before the running-zoom test, so a blocked pulse is skipped, not retried
 * next frame.
 */
#include "game/flow/badge_sign_UI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/effect_zoom_v1.h"

namespace game {

void badge_sign_UI::update() {
    const float now = engine::Time::time();
    if (now - last_pulse_time <= pulse_duration + pulse_gap) return;
    last_pulse_time = now;
    if (game_object()->get_component<effect_zoom_v1>()) return;
    auto* zoom = game_object()->add_component<effect_zoom_v1>();
    zoom->time_duration = pulse_duration;
    zoom->scale_begin = 1.f;
    zoom->scale_end = 1.1f;
}

}  // namespace game
