#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The upgrade panel of the garage. Only its slot record, which the game controller keeps for the
// badges, and what the rewarded-video reward calls are here so far.
class UpgradeCar : public engine::Component {
    ENGINE_COMPONENT(UpgradeCar)
public:
    // One slot of the panel (its fields come with the panel).
    struct UpgradeItem {};

    static inline engine::Ref<UpgradeCar> Instance;

    // Buys one level of the slot chosen last; free: paid by a watched video (the buying comes with the
    // panel).
    void Upgrade(bool /*free*/) {}
    // The free upgrade by video is on offer.
    bool GiveFreeUpgrade() const { return give_free_upgrade_; }
    void set_GiveFreeUpgrade(bool on) { give_free_upgrade_ = on; }

private:
    bool give_free_upgrade_ = false;
};

}  // namespace game
