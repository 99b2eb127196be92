#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Hides its object (scale 0) and shows it at full scale after seconds_wait seconds of game time; the
// component stays.
class show_zoom_after_seconds : public engine::Component {
    ENGINE_COMPONENT(show_zoom_after_seconds)
public:
    float seconds_wait = 1.f;

    void start() override;

private:
    engine::Routine wait_and_show();
};

}  // namespace game
