/*
 * Joins the prefab root and a relative path as plain text, adding no separator, and registers
 * template builders under the resulting full path.
 */
#include "content/common/Templates.h"

#include <utility>

#include "game/core/resources_controller_v1.h"

namespace content {

std::string prefab_path(const std::string& below_root) {
    return std::string(game::resources_controller_v1::PREFAB_ROOT) + below_root;
}

void register_prefab(const std::string& below_root, engine::Resources::TemplateBuilder build) {
    engine::Resources::register_template(prefab_path(below_root), std::move(build));
}

}  // namespace content
