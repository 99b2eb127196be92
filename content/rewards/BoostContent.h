#pragma once

namespace game {
class TimerManager;
}

namespace content {

// Places the object of the kept double-experience boost timers. Every scene that the game can start in
// calls it; the first manager stays across scene loads and a later one removes its own object when it
// wakes. Returns the manager in charge.
game::TimerManager* place_timer_manager();

}  // namespace content
