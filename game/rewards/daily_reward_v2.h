#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ui/popup_core.h"

namespace game {

// The daily gift popup. Only what the game controller calls is here so far: the popup itself and the
// clock it is fed.
class daily_reward_v2 : public popup_core {
    ENGINE_COMPONENT(daily_reward_v2)
public:
    static inline engine::Ref<daily_reward_v2> Instance;
    // The time the gift ladder counts from.
    static inline engine::DateTime server_time;

    void awake() override { Instance = this; }
    static void set_server_time(const engine::DateTime& t) { server_time = t; }
    // Opens the gift popup (the ladder comes with the popup; for now the request is only logged).
    static void load() { engine::Log::info("daily_reward_v2.load"); }
    // A gift can be claimed today (none until the ladder exists).
    static bool is_available() { return false; }
};

}  // namespace game
