#pragma once
#include "engine/core/Component.h"

namespace game {

// Slow stepped turn of an item sprite (filled in with the pickups).
class rotation : public engine::Component {
    ENGINE_COMPONENT(rotation)
public:
    float step_angle = 1;
    float step_interval = 0.1f;
    float last_step_time = 0;
};

}  // namespace game
