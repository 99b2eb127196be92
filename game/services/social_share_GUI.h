#pragma once
#include <string>

#include "game/ui/popup_core.h"

namespace game {

// The share popup of a newly unlocked map or vehicle, and the share text every share uses. Only the
// share text's entry point is here so far, and it is still empty.
class social_share_GUI : public popup_core {
    ENGINE_COMPONENT(social_share_GUI)
public:
    // The text that goes with a shared screenshot.
    static std::string GetMessage() { return ""; }
};

}  // namespace game
