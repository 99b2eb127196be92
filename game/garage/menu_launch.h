#pragma once

namespace game {

// Starts the race of the chosen level from the car-template menus.
struct menu_launch {
    // Starts loading, without waiting, the race scene of "SelectedLevel" (default 0): "Level" followed by
    // the number, with "-" and the player's group appended for groups other than 0 and levels below 5.
    static void load_selected_race();
};

}  // namespace game
