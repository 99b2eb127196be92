#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Destroys its object seconds_wait seconds of game time after it starts.
class destroy_after_seconds : public engine::Component {
    ENGINE_COMPONENT(destroy_after_seconds)
public:
    float seconds_wait = 1.f;

    void start() override;
    engine::Routine wait_and_destroy();
};

}  // namespace game
