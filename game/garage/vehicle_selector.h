#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Ref.h"

namespace game {

// The vehicle carousel of the garage. Only the unlock button that closing the home panels hides, and the
// upgrade panel shown with the carousel, are here so far.
class vehicle_selector : public engine::Component {
    ENGINE_COMPONENT(vehicle_selector)
public:
    // The unlock button (content).
    engine::Ref<engine::GameObject> unlock_btn;
    // The upgrade panel with the play control, below the carousel (content).
    engine::Ref<engine::GameObject> upgrade_panel;

    // The chosen vehicle, "SelectedCar" (0 when missing).
    static int selected_vehicle() { return engine::Preferences::get_int("SelectedCar", 0); }

    // The carousel comes into view: the selected vehicle's upgrade panel comes with it.
    void on_enable() override {
        if (engine::GameObject* p = upgrade_panel.get()) p->set_active(true);
    }
};

}  // namespace game
