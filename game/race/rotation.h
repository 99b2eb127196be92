#pragma once
#include "engine/core/Component.h"

namespace game {

// Slow stepped turn of an item picture: -1 degree about its own z axis every 0.1 s of game time.
class rotation : public engine::Component {
    ENGINE_COMPONENT(rotation)
public:
    float step_angle = 1;
    float step_interval = 0.1f;
    float last_step_time = 0;

    // One step when more than step_interval has passed since the last one at game time now.
    void step(float now);

    void start() override;
    void update() override;
};

}  // namespace game
