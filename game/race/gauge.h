#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A HUD dial: its direct child "needle" turns with the shown value.
class gauge : public engine::Component {
    ENGINE_COMPONENT(gauge)
public:
    engine::Ref<engine::Transform> needle;
    // The last value given to set_needle.
    float value = 0;

    void start() override;
    // 0 points at the start of the dial, 1 half a turn clockwise from it: the needle's local rotation
    // about z becomes -180 x v degrees.
    void set_needle(float v);
};

}  // namespace game
