#pragma once

namespace content {

// Registers the menu set of the car template: the scene "TemplateMenu" (reached only with --scene) and
// its menu-music template "vesk/prefab/menu/MenuMusic".
void register_template_menu();

}  // namespace content
