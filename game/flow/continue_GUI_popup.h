#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The continue offer after the driver went down. No offer is made yet: showing it goes straight to the
// driver-down ending.
class continue_GUI_popup : public engine::Component {
    ENGINE_COMPONENT(continue_GUI_popup)
public:
    static engine::Ref<continue_GUI_popup> instance;
    // Gold price of the next gold continue; the race manager sets it to 1 at each race start.
    static int continueCount;

    // The offer, made on first use.
    static continue_GUI_popup* Instance();

    void Show();
    // Hides the offer and sets the time scale back to 1.
    void Hide();
};

}  // namespace game
