#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The upgrade panel of the garage, with the play control. Only its slot record, which the game
// controller keeps for the badges, what the rewarded-video reward calls, and the start of a run are here
// so far.
class UpgradeCar : public engine::Component {
    ENGINE_COMPONENT(UpgradeCar)
public:
    // One slot of the panel (its fields come with the panel).
    struct UpgradeItem {};

    static constexpr const char* kFirstTimePlayKey = "is_fist_time_play";

    // The panel that woke last.
    static inline engine::Ref<UpgradeCar> Instance;

    void awake() override { Instance = this; }

    // Buys one level of the slot chosen last; free: paid by a watched video (the buying comes with the
    // panel).
    void Upgrade(bool /*free*/) {}
    // The free upgrade by video is on offer.
    bool GiveFreeUpgrade() const { return give_free_upgrade_; }
    void set_GiveFreeUpgrade(bool on) { give_free_upgrade_ = on; }

    // The play control: the start sound, the loading overlay, the race of the chosen map, the report of
    // the chosen map and vehicle; the first run marks the player as having played.
    void StartGame();

    // No run was started through the play control yet ("is_fist_time_play" missing or 0).
    static bool is_fist_time_play();
    static void set_is_fist_time_play(bool v);

private:
    bool give_free_upgrade_ = false;
};

}  // namespace game
