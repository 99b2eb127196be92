#pragma once

namespace game {

// The garage's stored choice of vehicle, which the vehicle carousel (vehicle_selector) shows and the
// home's panels and tabs read before the garage opens, without including the carousel.
class vehicle_choice {
public:
    // The vehicle of the next run: "SelectedCar" (0 when missing).
    static int selected_vehicle();
    static void set_selected_vehicle(int car);
    // The show index centred last: "last_show_index_vehicle" (1 when missing).
    static int last_show_index();
    static void set_last_show_index(int i);
    // Called as the garage opens: a vehicle left centred while locked gives way to the nearest owned one
    // before it (vehicle 0 always is), so the garage opens with upgrades and PLAY, not a dead end.
    static void open_on_owned_vehicle();
    static bool is_car_locked(int car);
};

}  // namespace game
