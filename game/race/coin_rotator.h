#pragma once
#include "engine/core/Component.h"

namespace game {

// Stepped spin of a coin sprite (filled in with the pickups).
class coin_rotator : public engine::Component {
    ENGINE_COMPONENT(coin_rotator)
public:
    float step_angle = 60;
    float step_interval = 0.3f;
    float last_step_time = 0;
    int step_count = 0;
};

}  // namespace game
