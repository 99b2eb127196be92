/*
 * On awake, fills the step tables, then uses the selected car's stored levels to pick engine,
 * speed and fuel values from them and to compute the rotation force. The driving values go to the
 * controller on the "Body" child, the fuel time to the race manager found in the scene. Either may
 * be absent without stopping the other.
 */
#include "game/race/UpgradeLoader.h"

#include "engine/core/GameObject.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/upgrade_config.h"

namespace game {

int UpgradeLoader::stored_level(const prefs::numbered<int>& key, int car) {
    int level = prefs::get(key(car));
    // A level the tables do not hold (the upgrade panel has not yet rewritten it) is kept in range.
    if (level < 0) return 0;
    // Levels index the tables directly, so the highest one allowed is level_count - 1.
    if (level > upgrade_config::level_count - 1) return upgrade_config::level_count - 1;
    return level;
}

void UpgradeLoader::awake() {
    engineUpgrade = upgrade_config::engine_steps();
    speedUpgrade = upgrade_config::speed_steps();
    rotateUpgrade = upgrade_config::rotate_steps();
    fuelUpgrade = upgrade_config::fuel_steps();
    int car = prefs::get(prefs::selected_car);
    helper::LOG_EDITOR("load config for car " + std::to_string(car));

    if (engine::GameObject* body = helper::get_child(game_object(), "Body")) {
        if (CarController* c = body->get_component<CarController>()) {
            c->motorPower = engineUpgrade[static_cast<size_t>(stored_level(prefs::upgrade_engine, car))];
            c->maxSpeed = speedUpgrade[static_cast<size_t>(stored_level(prefs::upgrade_speed, car))];
            // Rotation uses only the table's size, not its entries. Level 0 gives the base force;
            // with a factor of -0.5 and ten steps, level 9 gives 1 - 9 * 0.05 = 0.55 of it.
            c->RotateForce_for_MASS_10 =
                ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1 +
                ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1 *
                    static_cast<float>(stored_level(prefs::upgrade_suspension, car)) *
                    (rotate_factor / static_cast<float>(rotateUpgrade.size()));
            c->is_need_support_force = is_need_force_support;
            c->percent_force_support = percent_force_support;
        }
    }
    race_manager = engine::find_object_of_type<GameManager>();
    if (GameManager* gm = race_manager.get())
        gm->FuelTime = fuelUpgrade[static_cast<size_t>(stored_level(prefs::upgrade_fuel, car))];
}

}  // namespace game
