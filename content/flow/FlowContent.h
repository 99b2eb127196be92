#pragma once

namespace game {
class game_controller;
}

namespace content {

// Registers the template "vesk/prefab/video_btn_sign" (the floating free-coins video button), the continue
// offer (content/race/ContinueContent) and the badge picture.
void register_flow_templates();

// Places the object of the kept game controller (with its social-network page component). Every scene
// that the game can start in calls it; the first controller stays and a later one removes its own
// object. Returns the controller in charge.
game::game_controller* place_game_controller();

// Places the object of the kept midnight reminder, beside the game controller in every scene that the
// game can start in; the first reminder stays and a later one removes its own object.
void place_notification_manager();

// Places the kept services every playable scene carries (each keeps its first instance): the sound
// manager, the popup root, the game controller, the boost timers, the midnight reminder, the social-network
// controller, the rewarded-video manager and the resource cache.
void place_kept_services();

}  // namespace content
