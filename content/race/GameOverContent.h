#pragma once

namespace content {

// Registers the result screen's template "vesk/prefab/popup/game_over_GUI_popup" (once per process):
// the win and failure backgrounds, the title, the stars, the distance card with the run's counters, the
// chest, the button rows, the double-coins video and boost buttons, and the share-mode overlay.
void register_game_over_template();

}  // namespace content
