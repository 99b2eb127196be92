#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The vehicle carousel of the garage. Only the unlock button that closing the home panels hides is
// here so far.
class vehicle_selector : public engine::Component {
    ENGINE_COMPONENT(vehicle_selector)
public:
    // The unlock button (content).
    engine::Ref<engine::GameObject> unlock_btn;
};

}  // namespace game
