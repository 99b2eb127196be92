#pragma once
#include <string>

#include "engine/core/Log.h"
#include "game/ui/popup_core.h"

namespace game {

// The share popup of a newly unlocked map or vehicle, and the share text every share uses. Only the
// entry points are here so far: the share text is still empty and the popup only logs.
class social_share_GUI : public popup_core {
    ENGINE_COMPONENT(social_share_GUI)
public:
    // The text that goes with a shared screenshot.
    static std::string GetMessage() { return ""; }
    // Opens the popup for a new map (is_map) or vehicle. Only a log line so far.
    static void load(bool is_map, bool play_sound) {
        engine::Log::info(std::string("social_share_GUI.load: is_map ") + (is_map ? "true" : "false") +
                          ", play_sound " + (play_sound ? "true" : "false"));
    }
};

}  // namespace game
