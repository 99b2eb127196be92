#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rewards/countdown_timer.h"

namespace game {

// The long-lived holder of the two double-experience boosts: the ten-minute video boost "x2ExpAds" and
// the 24-hour gold boost "x2ExpGold". The first manager stays across scene loads, restores both boosts
// from the store when it wakes and ticks them every frame in every scene; a later copy removes its own
// object.
class TimerManager : public engine::Component {
    ENGINE_COMPONENT(TimerManager)
public:
    static constexpr const char* kVideoBoost = "x2ExpAds";
    static constexpr const char* kGoldBoost = "x2ExpGold";
    static constexpr int kVideoBoostSeconds = 600;
    static constexpr int kGoldBoostSeconds = 86400;

    // The manager in charge.
    static inline engine::Ref<TimerManager> instance;
    // The boosts by name, filled when the manager in charge wakes.
    static inline std::map<std::string, countdown_timer> timers;

    // The boost of that name; none while no manager is in charge (a scene without one, or before the
    // first wakes), so no boost counts as running then.
    static countdown_timer* find(const std::string& name);
    // That boost is running.
    static bool is_running(const std::string& name);

    void awake() override;
    void update() override;
};

}  // namespace game
