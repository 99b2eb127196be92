#pragma once
#include <source_location>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/share_GUI.h"

namespace game {

// The copy of the popup template at `path` (under the template root) beneath the popup root, made active:
// the kept copy, made on first use, or with `new_instance` a fresh one each time. Null when the template
// is missing (the resource cache logs it) or carries no `Popup`, which is said once for the caller's
// place. Without a popup root the copy goes to the scene root, said once for the caller's place too.
// `who` names the popup in what is said.
template <class Popup>
Popup* load_root_popup(const std::string& path, const char* who, bool new_instance = false,
                       std::source_location where = std::source_location::current()) {
    engine::Transform* parent = nullptr;
    if (share_GUI* root = share_GUI::Instance.get())
        parent = root->transform();
    else
        engine::check(false, std::string(who) + ": there is no popup root",
                      "the popup is placed at the scene root", where);
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(path, parent, new_instance);
    if (!obj) return nullptr;
    Popup* popup = obj->get_component<Popup>();
    engine::check(popup != nullptr, std::string(who) + ": the template '" + path + "' carries no " + who,
                  "nothing opens", where);
    return popup;
}

}  // namespace game
