/*
 * Finds the current manager when the popup closes, not when it is hooked, so a manager replaced
 * meanwhile is not called.
 */
#include "game/garage/home_panels.h"

#include "game/ui/popup_core.h"

namespace game {

void home_panels::watch_panel_popup(popup_core* popup) {
    if (!popup) return;
    popup->on_closed = [] {
        if (home_panels* panels = current()) panels->after_panel_popup_closed();
    };
}

}  // namespace game
