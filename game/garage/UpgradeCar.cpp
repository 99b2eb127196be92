#include "game/garage/UpgradeCar.h"

#include <string>

#include "engine/core/Preferences.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/flow/HomeManager.h"
#include "game/ui/loading_GUI_v1.h"

namespace game {

void UpgradeCar::StartGame() {
    if (SoundManager* s = SoundManager::Instance.get()) s->car_start();
    loading_GUI_v1::load("", false);
    HomeManager::loadLevel();
    analytics_v3::log("play", "level", std::to_string(engine::Preferences::get_int("SelectedLevel", 0)));
    analytics_v3::log("play", "vehicle", std::to_string(engine::Preferences::get_int("SelectedCar", 0)));
    if (is_fist_time_play()) set_is_fist_time_play(false);
}

bool UpgradeCar::is_fist_time_play() { return engine::Preferences::get_int(kFirstTimePlayKey, 0) == 0; }

void UpgradeCar::set_is_fist_time_play(bool v) { engine::Preferences::set_int(kFirstTimePlayKey, v ? 0 : 1); }

}  // namespace game
