#include "game/flow/game_controller.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"

namespace game {

engine::Ref<game_controller> game_controller::Instance;

void game_controller::awake() {
    if (Instance && Instance.get() != this) {
        engine::destroy(game_object());
        return;
    }
    Instance = this;
    if (!game_object()->transform()->parent()) engine::dont_destroy_on_load(game_object());
}

int game_controller::NO2_amount() { return engine::Preferences::get_int("NO2_amount_444", 3); }

void game_controller::set_NO2_amount(int v) { engine::Preferences::set_int("NO2_amount_444", v); }

void game_controller::game_over_success(float, int) {}

void game_controller::game_over_failed(const std::string&, float, int) {}

void game_controller::effect_wing_work(bool level_2) {
    if (level_2)
        wing_level_2_time = engine::Time::time();
    else
        wing_level_1_time = engine::Time::time();
}

bool game_controller::is_wing_work_level_1() {
    auto* gc = instance();
    return gc && engine::Time::time() - gc->wing_level_1_time < kWingWindow;
}

bool game_controller::is_wing_work_level_2() {
    auto* gc = instance();
    return gc && engine::Time::time() - gc->wing_level_2_time < kWingWindow;
}

}  // namespace game
