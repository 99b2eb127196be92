#pragma once
#include "game/menu/unlock_list.h"

namespace game {

// The vehicle list of the car-template menus: keys "Car" followed by the index, choice "SelectedCar".
class CarSelect : public unlock_list {
    ENGINE_COMPONENT(CarSelect)
public:
    CarSelect() : unlock_list(prefs::car_unlocked, prefs::selected_car) {}
    CarSelect(const CarSelect&) = default;

    void SetCarID(int k) { id = k; }
};

}  // namespace game
