#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/back_target.h"

namespace game {

class popup_core;

// The home screen's panels as the panels' own classes and the popups that stand in for a panel reach
// them, without including their manager: HomeManager is the one implementation and includes the panels
// it opens. current() is the manager on the home screen's object (HomeManager::Instance), or null.
class home_panels {
public:
    static home_panels* current();
    // The manager that woke last (HomeManager::_homeManager), or null.
    static home_panels* last_woken();

    engine::Ref<engine::GameObject> mapPanel;         // carries map_data
    engine::Ref<engine::GameObject> vehiclePanel;     // carries vehicle_selector and garage_selector_GUI
    engine::Ref<engine::GameObject> upgradeCarPanel;  // carries UpgradeCar
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> rank_panel;

    // The shop, filled, on its gold tab when `tab` else on its coin offers; the back button leads to `back`.
    virtual void OpenShop(const std::string& source, back_target back, bool tab) = 0;
    // A popup standing in for a panel has closed (see HomeManager).
    virtual void after_panel_popup_closed() = 0;
    // Hooks after_panel_popup_closed of the manager of the moment to the popup's close.
    static void watch_panel_popup(popup_core* popup);

protected:
    ~home_panels() = default;
};

}  // namespace game
