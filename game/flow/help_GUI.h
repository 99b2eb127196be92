#pragma once
#include "game/ui/popup_core.h"

namespace game {

// The help popup of the settings screen: a short word on the controls and the way back into the control
// tutorial.
class help_GUI : public popup_core {
    ENGINE_COMPONENT(help_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/help_GUI";

    // Opens the popup under the popup root (the same copy every time). A missing template is logged and
    // nothing opens.
    static void load();

    // The replay control: closes the help and opens the tutorial.
    void tutorial_event();
};

}  // namespace game
