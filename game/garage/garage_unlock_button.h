#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The garage's unlock button as the vehicle carousel (vehicle_selector) holds it on the vehicle panel:
// the home's panels hide it with the panel without including the carousel.
class garage_unlock_button {
public:
    // The unlock button (content).
    engine::Ref<engine::GameObject> unlock_btn;

    virtual ~garage_unlock_button() = default;
};

}  // namespace game
