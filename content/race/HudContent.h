#pragma once

namespace content {

// Registers the race HUD's templates: "vesk/prefab/racing/play_GUI" (the HUD of a run),
// "vesk/prefab/popup/pause_GUI" (the pause popup) and "vesk/prefab/effect/goals_remaining_effect" (the
// panel with the distance to the next flag). Safe to call more than once.
void register_hud_templates();

}  // namespace content
