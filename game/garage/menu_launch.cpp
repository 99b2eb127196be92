/*
 * Builds the scene name from the stored level and the player's group: level 3 in group 2 loads
 * "Level3-2", level 7 loads "Level7".
 */
#include "game/garage/menu_launch.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "game/core/FacebookController.h"

namespace game {

void menu_launch::load_selected_race() {
    const int n = engine::Preferences::get_int("SelectedLevel", 0);
    const int g = FacebookController::userGroup1;
    std::string scene = "Level" + std::to_string(n);
    if (g != 0 && n < 5) scene += "-" + std::to_string(g);
    engine::SceneManager::load_scene_async(scene);
}

}  // namespace game
