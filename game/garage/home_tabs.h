#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The home screen's tab bar as the panels' manager highlights it, without including the bar: tab_manager
// is the one implementation and opens the panels through the manager. current() is tab_manager::Instance,
// or null.
class home_tabs {
public:
    static home_tabs* current();

    // The five tabs, each a button with the direct children "bg_active" and "bg".
    engine::Ref<engine::GameObject> item_map;
    engine::Ref<engine::GameObject> item_garage;
    engine::Ref<engine::GameObject> item_rank;
    engine::Ref<engine::GameObject> item_level;
    engine::Ref<engine::GameObject> item_shop;

    // Draws `tab` highlighted and every other tab plain (none highlighted for null), then redraws every
    // badge, since some of them hide on their own tab.
    virtual void set_tab_active(engine::GameObject* tab) = 0;

protected:
    ~home_tabs() = default;
};

}  // namespace game
