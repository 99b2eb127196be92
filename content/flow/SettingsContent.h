#pragma once

namespace content {

// Registers the settings popup's template "vesk/prefab/popup/settings_GUI": the sound and music switches,
// help, reset, the four social tasks and a close control. Safe to call more than once.
void register_settings_template();

}  // namespace content
