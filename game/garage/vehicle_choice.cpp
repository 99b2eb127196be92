/*
 * Keeps the garage's choice in two stored numbers, a vehicle index from 0 and a show index from 1.
 */
#include "game/garage/vehicle_choice.h"

#include "game/core/pref_keys.h"
#include "game/garage/garage_selector_GUI.h"

namespace game {

int vehicle_choice::selected_vehicle() { return prefs::get(prefs::selected_car); }
void vehicle_choice::set_selected_vehicle(int car) { prefs::set(prefs::selected_car, car); }
int vehicle_choice::last_show_index() { return prefs::get(prefs::last_show_index_vehicle); }
void vehicle_choice::set_last_show_index(int i) { prefs::set(prefs::last_show_index_vehicle, i); }

void vehicle_choice::open_on_owned_vehicle() {
    // With 4 stored and vehicles 3 and 2 locked but 1 owned, the walk ends at 2. It stops at 1
    // without testing vehicle 0.
    int i = last_show_index();
    while (i > 1 && is_car_locked(i - 1)) --i;
    if (i != last_show_index()) set_last_show_index(i);
}

bool vehicle_choice::is_car_locked(int car) { return !garage_selector_GUI::is_unlocked(car); }

}  // namespace game
