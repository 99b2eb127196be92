#pragma once

namespace content {

// Registers the share popup of a new unlock, "vesk/prefab/popup/social_share_GUI". Safe to call more
// than once.
void register_share_popup_template();

}  // namespace content
