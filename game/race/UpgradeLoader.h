#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"
#include "game/race/upgrade_steps.h"

namespace game {

class GameManager;

// On the vehicle root: turns the selected car's four stored upgrade levels into its driving values when the
// vehicle is created.
class UpgradeLoader : public engine::Component, public upgrade_steps {
    ENGINE_COMPONENT(UpgradeLoader)
public:
    // ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1 and the steps of each upgrade (engineUpgrade, speedUpgrade,
    // rotateUpgrade, fuelUpgrade) are upgrade_steps'.
    float rotate_factor = -0.5f;
    bool is_need_force_support = false;
    float percent_force_support = 1;
    engine::Ref<GameManager> race_manager;

    void awake() override;

    // The stored level of an upgrade (the keys "Engine", "Speed", "Suspension", "Fuel" and the vehicle
    // index) for a car, kept within the tables' levels 0 to 9.
    static int stored_level(const prefs::numbered<int>& key, int car);
};

}  // namespace game
