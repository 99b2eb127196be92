/*
 * Picks the first scene: start tries at once and update retries until the preferences are loaded
 * or 1.5 unscaled seconds have passed, after which chosen_ stops further tries.
 */
#include "game/flow/loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "game/core/pref_keys.h"

namespace game {

void loading::start() {
    started_ = engine::Time::unscaled_time();
    choose();
}

void loading::update() {
    if (!chosen_) choose();
}

void loading::choose() {
    if (!engine::Preferences::is_loaded() && engine::Time::unscaled_time() - started_ < kStoreWait) return;
    chosen_ = true;
    const bool answered = prefs::get(prefs::result_gdpr) != 0;
    engine::SceneManager::load_scene(answered ? main_scene : std::string(kConsentScene));
}

}  // namespace game
