#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Hides its object (scale 0) and pops it in silently after seconds_wait seconds of game time, then
// removes itself. A wait cut short because the object was deactivated (the race HUD between two runs)
// starts again when the object is active again, so the object never stays hidden for good.
class hide_seconds : public engine::Component {
    ENGINE_COMPONENT(hide_seconds)
public:
    float seconds_wait = 1.f;

    void start() override;
    void on_enable() override;
    engine::Routine wait_and_show();

private:
    bool started_ = false;
};

}  // namespace game
