/*
 * Moves the game between scenes. Replay and Home share one path: they show the loading overlay,
 * stop the effect music and the ghost, store the destination under next_scene, restore the time
 * scale and call LoadNextScene, which reads that preference back. load_chosen_race bypasses the
 * preference and loads the selected map's scene asynchronously.
 */
#include "game/race/racing_controller.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/pref_keys.h"
#include "game/race/Ghost.h"
#include "game/race/continue_GUI_popup.h"
#include "game/ui/loading_GUI_v1.h"

namespace game {

namespace {
void stop_ghost() {
    if (Ghost* g = Ghost::instance.get()) g->stop();
}
}  // namespace

void racing_controller::load_chosen_race() {
    const std::string scene =
        race_scene_name(prefs::get(prefs::selected_level), FacebookController::userGroup1);
    // The scene is checked before loading because the overlay may already be up, and with no new
    // scene coming it would keep covering the screen.
    if (!engine::Engine::has_scene(scene)) {
        engine::Log::warning("HomeManager.loadLevel: there is no race scene '" + scene + "'; staying home");
        if (loading_GUI_v1* overlay = loading_GUI_v1::Instance.get()) overlay->close();
        return;
    }
    engine::SceneManager::load_scene_async(scene);
}

std::string racing_controller::race_scene_name(int map, int group) {
    std::string name = "Level" + std::to_string(map);
    // Map 4 with group 2 gives "Level4-2"; map 5 with the same group gives plain "Level5", as does
    // any map with group 0.
    if (group != 0 && map < 5) name += "-" + std::to_string(group);
    return name;
}

void racing_controller::Replay() {
    loading_GUI_v1::load("", false);
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->stop_effect_music();
        s->car_start();
    }
    // Must be written before LoadNextScene, which takes its destination from this preference
    // alone.
    prefs::set(prefs::next_scene, "Current");
    stop_ghost();
    // A retry from the pause popup arrives here with the scale still at 0.
    engine::Time::set_time_scale(1);
    LoadNextScene();
}

void racing_controller::Home() {
    // A continue offer that exists but is not visible is left alone.
    if (continue_GUI_popup* offer = continue_GUI_popup::instance.get())
        if (offer->game_object()->active_in_hierarchy()) offer->Hide();
    // Without a home scene nothing would close the overlay again: the result screen stays usable.
    if (engine::Engine::has_scene("Home"))
        loading_GUI_v1::load("", false);
    else
        engine::Log::warning("racing_controller: no home scene to go to; staying here");
    if (SoundManager* s = SoundManager::Instance.get()) s->stop_effect_music();
    prefs::set(prefs::next_scene, "Home");
    stop_ghost();
    engine::Time::set_time_scale(1);
    LoadNextScene();
}

void racing_controller::LoadNextScene() {
    const std::string next = prefs::get(prefs::next_scene);
    if (next == "Home") {
        analytics_v3::log("home", "", "");
        engine::SceneManager::load_scene("Home");
    } else if (next == "Current") {
        analytics_v3::log("replay", "", "");
        // Loading the active scene by its own name restarts the same race, including its group
        // suffix, without working the name out again.
        engine::SceneManager::load_scene(engine::SceneManager::active_scene_name());
    }
}

}  // namespace game
