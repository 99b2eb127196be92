#include "game/flow/loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"

namespace game {

void loading::start() {
    const bool answered = engine::Preferences::get_int(kConsentKey, 0) != 0;
    engine::SceneManager::load_scene(answered ? main_scene : std::string(kConsentScene));
}

}  // namespace game
