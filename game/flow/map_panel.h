#pragma once

namespace game {

// The map list on the home screen's map panel as the panels' manager redraws it when the panel opens,
// without including it: map_data is the one implementation and opens panels through the manager.
class map_panel {
public:
    // Numbers every entry by its position and redraws its card.
    virtual void LoadItemInfor() = 0;

protected:
    ~map_panel() = default;
};

}  // namespace game
