#pragma once

namespace content {

// Registers the continue offer "vesk/prefab/popup/continue_GUI_popup" (game::continue_GUI_popup): a dimmed
// screen with a panel holding the countdown ring, the player's gold, the video continue, the gold
// continue and No thanks.
void register_continue_template();

}  // namespace content
