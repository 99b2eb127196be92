/*
 * Tracks the uses of one cached copy and shows them in the copy's object name.
 */
#include "game/core/resource_item_prefab.h"

namespace game {

std::string resource_item_prefab::name_short() const {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string resource_item_prefab::to_string() const {
    return "[" + std::to_string(count_use) + "]" + name_short();
}

void resource_item_prefab::mark_used() {
    ++count_use;
    // The count rises even when the copy is gone; only the renaming needs it.
    if (engine::GameObject* g = go.get()) g->set_name(to_string());
}

bool resource_item_prefab::alive() const {
    const engine::GameObject* g = go.get();
    return g && !g->is_destroy_pending();
}

}  // namespace game
