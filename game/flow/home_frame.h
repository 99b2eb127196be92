#pragma once
#include "game/core/back_target.h"

namespace game {

// The home screen's back button and background as the panels' manager sets them for a panel, without
// including their helper: ui_helper is the one implementation and opens the first panel through the
// manager. current() is the helper on the home screen's object (ui_helper::Instance), or null.
class home_frame {
public:
    static home_frame* current();

    // Replaces the back button's click listener by one that goes to `target`, and shows the button unless
    // target is NONE.
    virtual void show_back_btn(back_target target) = 0;
    // The garage picture behind the panels when true, the plain one when false.
    virtual void change_background(bool garage) = 0;

protected:
    ~home_frame() = default;
};

}  // namespace game
