#include "game/flow/loading.h"

#include "engine/core/Engine.h"
#include "game/core/pref_keys.h"

namespace game {

void loading::start() {
    const bool answered = prefs::get(prefs::result_gdpr) != 0;
    engine::SceneManager::load_scene(answered ? main_scene : std::string(kConsentScene));
}

}  // namespace game
