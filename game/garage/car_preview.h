#pragma once
#include "engine/core/Component.h"

namespace game {

// A picture of the chosen vehicle: its object's children are one picture per vehicle, in vehicle order,
// and only the one of "SelectedCar" shows, drawn again each time the object is enabled.
class car_preview : public engine::Component {
    ENGINE_COMPONENT(car_preview)
public:
    void on_enable() override;
};

}  // namespace game
