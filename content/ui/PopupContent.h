#pragma once

namespace game {
class share_GUI;
}

namespace content {

// Registers the templates "vesk/prefab/popup/loading_GUI" (the loading overlay) and
// "vesk/prefab/effect/goals_effect" (the goal toast of a run).
void register_popup_templates();

// Builds the popup root: a screen-space canvas carrying the share_GUI, with its (hidden) anti-click
// overlay, kept across scene loads. Every scene calls it; the root of the first scene stays in charge and
// a later one removes itself. Returns the root in charge.
game::share_GUI* create_popup_root();

}  // namespace content
