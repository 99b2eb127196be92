#pragma once

namespace content {

// Registers the scene "Home": the home screen with its top bar (money bar, level, back, gift and settings
// buttons), its panels (one file each, see HomePanels.h), the nitro row of the garage and the tab bar.
// It carries the kept services, so it can be started alone.
void register_home_scene();

}  // namespace content
