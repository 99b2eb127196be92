#pragma once

namespace game {
class AdsHandler;
}

namespace content {

// Places the object of the kept rewarded-video manager. Every scene that the game can start in calls
// it; the first manager stays across scene loads and a later one removes its own object when it
// starts. Returns the new manager's component (the one in charge is AdsHandler::instance).
game::AdsHandler* place_ads_handler();

}  // namespace content
