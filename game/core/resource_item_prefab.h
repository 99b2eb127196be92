#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One cached template copy: its full resource path, the copy and how often it was handed out.
class resource_item_prefab {
public:
    std::string name;  // full path, root included ("vesk/prefab/popup/receive_GUI")
    engine::Ref<engine::GameObject> go;
    int count_use = 0;

    resource_item_prefab() = default;
    resource_item_prefab(std::string full_path, engine::GameObject* copy)
        : name(std::move(full_path)), go(copy) {}

    // The part of the name after its last "/" (the whole name when it has none).
    std::string name_short() const;
    // "[count_use]name_short", e.g. "[2]settings_GUI".
    std::string to_string() const;
    // Counts one more hand-out and names the copy after the entry's text form.
    void mark_used();
    // The copy still exists and is not about to be destroyed.
    bool alive() const;
};

}  // namespace game
