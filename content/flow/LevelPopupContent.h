#pragma once

namespace content {

// Registers the player-level popup "vesk/prefab/popup/level_popup". Safe to call more than once.
void register_level_popup_template();

}  // namespace content
