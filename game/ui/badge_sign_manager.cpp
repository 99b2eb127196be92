/*
 * Holds the list of badge objects on the popup root and redraws badges from it. Each static call
 * looks the registry up afresh through share_GUI::Instance; add alone creates it, and without a
 * root the calls do nothing.
 */
#include "game/ui/badge_sign_manager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ui/badge_mark.h"
#include "game/ui/share_GUI.h"

namespace game {

badge_sign_manager* badge_sign_manager::Instance() {
    share_GUI* root = share_GUI::Instance.get();
    return root ? root->get_component<badge_sign_manager>() : nullptr;
}

void badge_sign_manager::add(engine::GameObject* obj) {
    share_GUI* root = share_GUI::Instance.get();
    if (!root || !obj) return;
    badge_sign_manager* registry = Instance();
    if (!registry) {
        registry = root->game_object()->add_component<badge_sign_manager>();
        registry->list_working.emplace();
    }
    // Covers a registry that was already on the root and never got its list.
    if (!registry->list_working) registry->list_working.emplace();
    auto& list = *registry->list_working;
    // Adding an object a second time changes nothing and keeps its place in the order.
    if (std::find(list.begin(), list.end(), obj) == list.end()) list.emplace_back(obj);
}

void badge_sign_manager::remove(engine::GameObject* obj) {
    badge_sign_manager* registry = Instance();
    if (!registry || !registry->list_working || !obj) return;
    auto& list = *registry->list_working;
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

void badge_sign_manager::refresh_sign(badge_type kind) {
    badge_sign_manager* registry = Instance();
    if (!registry || !registry->list_working) return;
    // A walk over a copy: a refresh may make or destroy badges, which changes the list. Objects that went
    // meanwhile read as empty and are dropped from the list.
    const std::vector<engine::Ref<engine::GameObject>> walk = *registry->list_working;
    for (const engine::Ref<engine::GameObject>& ref : walk) {
        engine::GameObject* obj = ref.get();
        if (!obj) continue;
        badge_mark* badge = obj->get_component<badge_mark>();
        if (!badge) continue;
        // MAP redraws the MAP badges only; a badge left at the default type ALL is redrawn only by
        // a call with ALL.
        if (kind == badge_type::ALL || kind == badge->type) badge->refresh();
    }
    // Looked up again because a refresh may have destroyed the registry, and the pointer from
    // before the walk would then dangle.
    if (badge_sign_manager* still = Instance(); still && still->list_working) {
        auto& list = *still->list_working;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
    }
}

}  // namespace game
