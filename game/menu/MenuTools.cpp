/*
 * Prepares the menu scene at start: music first, then first-run values, screen mode, the reload
 * cycle and the coin label. The first-run values go through the same preference keys and wallet
 * that the other menu screens read. The reload cycle keeps its state in the "Loaded" preference,
 * because a member would not carry over to the newly loaded scene's component. The remaining
 * methods are small handlers that pass a request to the engine.
 */
#include "game/menu/MenuTools.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/menu/menu_store.h"

namespace game {

using engine::Preferences;

// Finds music by the name of an instantiated copy, so race music still present is removed and menu
// music already present is not doubled.
void MenuTools::start_menu_music() {
    if (engine::GameObject* race_music = engine::GameObject::find("LevelMusic(Clone)"))
        engine::destroy(race_music);
    if (!engine::GameObject::find("MenuMusic(Clone)"))
        if (const engine::GameObject* music = manuMusic.get()) engine::instantiate(music, {0, 0, 0}, 0);
}

void MenuTools::write_first_run_defaults() {
    // The stored text "True" guards the whole block; without it every menu start would add
    // startScore again and reset the player's settings.
    if (prefs::get(prefs::first_run) == "True") return;
    prefs::set(prefs::first_run, "True");
    economy_helper::add_soft(startScore);
    // 2 is the choice that SettingsMenu labels "1080P"; it does not affect the mode set in start.
    prefs::set(prefs::resolution, 2);
    prefs::set(prefs::engine_volume, 0.74f);
    prefs::set(prefs::music_volume, 1);
    prefs::set(prefs::show_distance, menu_store::kOn);
    prefs::set(prefs::coin_audio, menu_store::kOn);
    // Item 0 of both lists starts owned, so each picker has something that can be selected before
    // any purchase.
    menu_store::unlock(prefs::car_unlocked(0));
    menu_store::unlock(prefs::level_unlocked(0));
}

void MenuTools::start() {
    start_menu_music();
    write_first_run_defaults();
    // Uses the component's own size, not the stored resolution choice. The camera aspect is fixed
    // separately: 1280 / 720 gives 1.7777778, and another size would not change it.
    engine::Screen::set_resolution(ResolutionX, ResolutionY, true);
    if (engine::Camera* cam = engine::Camera::main()) cam->set_aspect(kAspect);
    // Entered with "Loaded" other than 3, the scene loads itself once more; that second start marks 7,
    // so the next entry reloads again.
    if (prefs::get(prefs::loaded) != 3) {
        engine::SceneManager::load_scene(engine::SceneManager::active_scene_name());
        prefs::set(prefs::loaded, 3);
    } else {
        prefs::set(prefs::loaded, 7);
    }
    // Comes after the first-run grant so that the label includes those coins.
    menu_store::show_coins(CoinsTXT.get());
}

void MenuTools::update() {
    // Developer keys: one stray key must not wipe a player's progress, so only in editor mode.
    if (!engine::Application::is_editor()) return;
    if (engine::Input::get_key_down(engine::Key::H)) {
        // This also removes the first-run mark, so the next start writes the defaults and adds
        // startScore again.
        Preferences::delete_all();
        menu_store::show_coins(CoinsTXT.get());
    }
    if (engine::Input::get_key_down(engine::Key::V)) {
        economy_helper::add_soft(startScore);
        menu_store::show_coins(CoinsTXT.get());
    }
}

// The object handlers ignore a null target, so a call without an object does nothing.
void MenuTools::SetTrue(engine::GameObject* target) {
    if (target) target->set_active(true);
}

void MenuTools::SetFalse(engine::GameObject* target) {
    if (target) target->set_active(false);
}

// Flips the object's own active flag, as active_self reports it.
void MenuTools::ToggleObject(engine::GameObject* target) {
    if (target) target->set_active(!target->active_self());
}

void MenuTools::LoadLevel(const std::string& scene) { engine::SceneManager::load_scene(scene); }

void MenuTools::LoadLevelAsync(const std::string& scene) { engine::SceneManager::load_scene_async(scene); }

void MenuTools::OpenURL(const std::string& url) { engine::Application::open_url(url); }

void MenuTools::Exit() { engine::Application::quit(); }

}  // namespace game
