#pragma once
#include "game/menu/unlock_list.h"

namespace game {

// The level list of the car-template menus: keys "Level" followed by the index, choice "SelectedLevel".
// The first level is always owned, and every item's label shows its price.
class LevelSelect : public unlock_list {
    ENGINE_COMPONENT(LevelSelect)
public:
    LevelSelect() : unlock_list(prefs::level_unlocked, prefs::selected_level) {}
    LevelSelect(const LevelSelect&) = default;

    void start() override;
    void SetLevelID(int k) { id = k; }
};

}  // namespace game
