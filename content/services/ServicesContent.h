#pragma once

namespace game {
class AdsHandler;
}

namespace content {

// Places the object of the kept rewarded-video manager. Every scene that the game can start in calls
// it; the first manager stays across scene loads and a later one removes its own object when it
// starts. Returns the new manager's component (the one in charge is AdsHandler::instance).
game::AdsHandler* place_ads_handler();

// The scene "CrashTest0-1": the first map as "Level0-1" builds it, where one second into the run the
// car is thrown up and spun so that it comes down on the driver's head. Scripted runs use it to reach
// the continue offer reliably (once per process).
void register_services_scenes();

}  // namespace content
