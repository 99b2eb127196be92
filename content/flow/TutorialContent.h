#pragma once

namespace content {

// Registers the templates of the first visits: "vesk/prefab/racing/tutorial" (the control tutorial, its
// three steps drawn in code), "vesk/prefab/popup/first_bonus_GUI" (the welcome gift) and
// "vesk/prefab/popup/help_GUI" (help, which replays the tutorial).
void register_tutorial_templates();

}  // namespace content
