#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/helper.h"
#include "game/flow/badge_sign_manager.h"

namespace game {

// The home screen's bottom tab bar. For now the content binds each tab straight to its panel operation,
// and the bar only draws the tab the panels report as active; its own tab handlers come later.
class tab_manager : public engine::Component {
    ENGINE_COMPONENT(tab_manager)
public:
    static inline engine::Ref<tab_manager> Instance;

    // The five tabs; each has the direct children "bg_active" (highlight) and "bg" (plain).
    engine::Ref<engine::GameObject> item_map;
    engine::Ref<engine::GameObject> item_garage;
    engine::Ref<engine::GameObject> item_rank;
    engine::Ref<engine::GameObject> item_level;
    engine::Ref<engine::GameObject> item_shop;
    // The tab drawn as active, if any.
    engine::Ref<engine::GameObject> active_tab;

    void awake() override { Instance = this; }

    // Draws `tab` highlighted and every other tab plain (none highlighted for null).
    void set_tab_active(engine::GameObject* tab) {
        active_tab = tab;
        engine::GameObject* tabs[] = {item_map.get(), item_garage.get(), item_level.get(), item_rank.get(),
                                      item_shop.get()};
        for (engine::GameObject* t : tabs) show_child(t, "bg_active", false);
        for (engine::GameObject* t : tabs) show_child(t, "bg", true);
        if (tab) {
            show_child(tab, "bg_active", true);
            show_child(tab, "bg", false);
        }
        badge_sign_manager::refresh_sign(badge_type::ALL);
    }
    void clear_tab_active() { set_tab_active(nullptr); }

    // No tab counts as active for the badges yet.
    static bool is_map_active() { return false; }
    static bool is_garage_active() { return false; }
    static bool is_level_active() { return false; }

private:
    static void show_child(engine::GameObject* tab, const char* name, bool on) {
        if (!tab) return;
        if (engine::GameObject* c = helper::get_child(tab, name)) c->set_active(on);
    }
};

}  // namespace game
