/*
 * Shows the help popup if its template loads, and closes it before opening the tutorial.
 */
#include "game/flow/help_GUI.h"

#include "game/flow/tutorial_GUI.h"
#include "game/ui/root_popup.h"

namespace game {

void help_GUI::load() {
    if (help_GUI* popup = load_root_popup<help_GUI>(kTemplatePath, "help_GUI")) popup->show(true);
}

void help_GUI::tutorial_event() {
    close();
    tutorial_GUI::load();
}

}  // namespace game
