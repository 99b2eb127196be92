#pragma once

namespace content {

// Registers "vesk/prefab/dev/track_test_txt": the developer text overlay of a race, a small label at the
// top left of the popup root that only the editor mode shows.
void register_dev_templates();

}  // namespace content
