#pragma once
#include "engine/core/Component.h"

namespace game {

// The pop-in: scales its object from 0.6 to 1 with an "easeOutBack" tween on unscaled time (so it also
// plays while the game is paused), optionally with the swipe sound, and removes itself at once; the
// tween runs on by itself.
class effect_popup_show : public engine::Component {
    ENGINE_COMPONENT(effect_popup_show)
public:
    static float time_duration_default;
    float time_duration = 0.5f;
    bool is_sound_popup = true;

    void start() override;
};

}  // namespace game
