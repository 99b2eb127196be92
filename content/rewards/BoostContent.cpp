/*
 * Creates an object carrying a timer manager, then returns whichever manager the shared instance
 * names.
 */
#include "content/rewards/BoostContent.h"

#include "engine/core/GameObject.h"
#include "game/rewards/TimerManager.h"

namespace content {

game::TimerManager* place_timer_manager() {
    engine::GameObject::create("TimerManager")->add_component<game::TimerManager>();
    return game::TimerManager::instance.get();
}

}  // namespace content
