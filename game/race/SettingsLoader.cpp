/*
 * One routine, started once, applies the stored engine-volume preference to the vehicle's sounds
 * and to the parent object's sound; a missing vehicle, source or parent just skips its part.
 */
#include "game/race/SettingsLoader.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"

namespace game {

// Names are matched exactly, case included; an unlisted clip keeps factor 1.
float SettingsLoader::clip_volume_factor(const std::string& n) {
    if (n == "engine-bigmonster") return 1.5f;
    if (n == "engine-police" || n == "Engine Sound" || n == "engine-roar" || n == "engine-hotrod") return 2.f;
    if (n == "engine-monster" || n == "engine-muscle") return 3.f;
    return 1.f;
}

void SettingsLoader::start() { start_routine(apply_settings()); }

engine::Routine SettingsLoader::apply_settings() {
    // The wait lets objects created during this frame's start calls, such as the vehicle, exist
    // before the search.
    co_await engine::end_of_frame();
    bool on = prefs::get(prefs::engine_volume) > 0.f;
    if (CarController* car = engine::find_object_of_type<CarController>()) {
        if (engine::AudioSource* s = car->EngineSoundS.get()) s->set_enabled(on);
        if (engine::AudioSource* s = car->get_component<engine::AudioSource>()) {
            s->set_loop(true);
            s->set_volume(kEngineVolume);
            // The base set just above keeps the factor from compounding: "engine-muscle" gives 0.3
            // * 3 = 0.9.
            s->set_volume(s->volume() * clip_volume_factor(s->clip_name()));
            s->play();
        }
    }
    if (engine::Transform* p = transform()->parent()) {
        if (p->game_object()->get_component<GameManager>()) {
            if (auto* s = p->game_object()->get_component<engine::AudioSource>()) {
                s->set_enabled(on);
                s->set_volume(kManagerVolume);
            }
        }
    }
}

}  // namespace game
