/*
 * Holds the boost countdowns and answers by name whether one is running. Only the manager that
 * claimed the instance fills the shared map and ticks it, so a later copy neither restores the
 * boosts again nor ends them.
 */
#include "game/rewards/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/has_instance.h"

namespace game {

countdown_timer* TimerManager::find(const std::string& name) {
    if (!instance) return nullptr;
    auto it = timers.find(name);
    return it == timers.end() ? nullptr : &it->second;
}

bool TimerManager::is_running(const std::string& name) {
    const countdown_timer* t = find(name);
    return t && t->is_running;
}

void TimerManager::awake() {
    if (!claim_instance(instance, this, instance_rule::keep_first)) return;
    engine::Log::info("TimerManager init");
    engine::dont_destroy_on_load(game_object());
    // Building a countdown_timer reads its stored start time, so a boost started before a restart
    // is picked up here.
    timers.insert_or_assign(kVideoBoost, countdown_timer(kVideoBoost, kVideoBoostSeconds, nullptr));
    timers.insert_or_assign(kGoldBoost, countdown_timer(kGoldBoost, kGoldBoostSeconds, nullptr));
}

void TimerManager::update() {
    if (instance.get() != this) return;
    for (auto& [name, timer] : timers) timer.tick();
}

}  // namespace game
