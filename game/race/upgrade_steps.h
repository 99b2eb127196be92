#pragma once
#include <vector>

namespace game {

// The driving values of each upgrade level, on the vehicle root: UpgradeLoader fills them when the vehicle
// is created and applies the selected car's levels; the car's controller reads the engine's top step and
// the base of its support force here, without including the loader.
class upgrade_steps {
public:
    static constexpr float ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1 = 400.f;

    std::vector<float> engineUpgrade;
    std::vector<float> speedUpgrade;
    std::vector<float> rotateUpgrade;
    std::vector<float> fuelUpgrade;

    virtual ~upgrade_steps() = default;
};

}  // namespace game
