#pragma once
#include "engine/core/Component.h"

namespace game {

// Removes its object as soon as it is disabled: when the object is hidden or its scene unloads.
class destroy_when_inactive : public engine::Component {
    ENGINE_COMPONENT(destroy_when_inactive)
public:
    void on_disable() override;
};

}  // namespace game
