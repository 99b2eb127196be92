#pragma once
#include "engine/core/Component.h"

namespace game {

// A zoom pulse: from scale_begin up past scale_end, then back down to 1, in fixed steps on the effect
// tick; the component removes itself at 1.
class effect_zoom_v1 : public engine::Component {
    ENGINE_COMPONENT(effect_zoom_v1)
public:
    float scale_begin = 0.f;
    float scale_end = 1.2f;
    float time_duration = 0.5f;
    float tick_seconds = 0.02f;

    void start() override;
    void update() override;

private:
    float time_last_step_ = 0.f;
    float step_count_total_ = 0.f;
    float step_size_ = 0.f;
    bool is_shrinking_ = false;
    bool is_peaked_ = false;
};

}  // namespace game
