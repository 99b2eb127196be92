#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/garage/home_tabs.h"

namespace game {

// The home screen's bottom tab bar: map, garage, level, rank and shop. A tap opens that tab's panel unless
// it is the active tab already; the active tab is drawn with its highlight plate ("bg_active") instead of
// the plain one ("bg"). The rank tab is not offered and is hidden when the bar starts.
class tab_manager : public engine::Component, public has_instance<tab_manager>, public home_tabs {
    ENGINE_COMPONENT(tab_manager)
public:
    using has_instance::Instance;

    // The five tabs (item_map, item_garage, item_rank, item_level, item_shop) are home_tabs'.
    // The tab drawn as active, if any.
    engine::Ref<engine::GameObject> active_tab;

    void awake() override { take_instance(); }
    // Binds each tab's button to its own handler only, and hides the rank tab.
    void start() override;

    // Draws `tab` highlighted and every other tab plain (none highlighted for null), then redraws every
    // badge, since some of them hide on their own tab.
    void set_tab_active(engine::GameObject* tab) override;
    void clear_tab_active() { set_tab_active(nullptr); }

    // The tab handlers; each does nothing when its tab is already the active one.
    void on_map_tab();
    void on_garage_tab();
    void on_level_tab();
    void on_rank_tab();
    void on_shop_tab();

    // The tab bar of the loaded scene has that tab active (never, where there is no tab bar).
    static bool is_map_active() { return is_active(&tab_manager::item_map); }
    static bool is_garage_active() { return is_active(&tab_manager::item_garage); }
    static bool is_level_active() { return is_active(&tab_manager::item_level); }

private:
    static bool is_active(engine::Ref<engine::GameObject> tab_manager::*tab);
    // True (after the editor-only note) when `tab` is the active tab.
    bool is_same_tab(const engine::Ref<engine::GameObject>& tab) const;
};

}  // namespace game
