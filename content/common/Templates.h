#pragma once
#include <string>

#include "engine/core/Resources.h"

namespace content {

// The full path of a template below the one template root, game::resources_controller_v1::PREFAB_ROOT
// ("popup/settings_GUI" gives "vesk/prefab/popup/settings_GUI").
std::string prefab_path(const std::string& below_root);

// Registers `build` as the template at `below_root` under the template root.
void register_prefab(const std::string& below_root, engine::Resources::TemplateBuilder build);

}  // namespace content
