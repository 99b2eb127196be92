#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/share_GUI.h"

namespace game {

// The reusable copy of the popup template at `path` under the popup root, made active; null when the
// template is missing (the resource cache logs it) or carries no `Popup`. Without a popup root the copy
// goes to the scene root, and that is logged.
template <class Popup>
Popup* load_root_popup(const std::string& path, const char* who) {
    engine::Transform* parent = nullptr;
    if (share_GUI* root = share_GUI::Instance.get())
        parent = root->transform();
    else
        engine::Log::warning(std::string(who) + ": no popup root, the popup is placed at the scene root");
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(path, parent, false);
    return obj ? obj->get_component<Popup>() : nullptr;
}

}  // namespace game
