#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The upgrade panel of the garage. Only its slot record, which the game controller keeps for the
// badges, is here so far.
class UpgradeCar : public engine::Component {
    ENGINE_COMPONENT(UpgradeCar)
public:
    // One slot of the panel (its fields come with the panel).
    struct UpgradeItem {};

    static inline engine::Ref<UpgradeCar> Instance;
};

}  // namespace game
