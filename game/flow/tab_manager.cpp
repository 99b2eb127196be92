/*
 * Turns taps on the bottom bar into panel changes. start binds each button to a handler, and a
 * handler first drops a tap on the active tab, before any panel opens or event is logged. Only the
 * level handler highlights its tab here; the others leave the panel change to HomeManager.
 * set_tab_active is the one place that changes active_tab, which both the tap check and the static
 * is_..._active queries read.
 */
#include "game/flow/tab_manager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/analytics_v3.h"
#include "game/core/back_target.h"
#include "game/core/helper.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_GUI.h"
#include "game/flow/ui_helper.h"
#include "game/garage/vehicle_choice.h"
#include "game/ui/badge_sign_manager.h"

namespace game {

// Lets code that knows only the home_tabs interface reach the bar; null when no bar is registered.
home_tabs* home_tabs::current() { return tab_manager::Instance.get(); }

namespace {

void close_all() {
    if (game_controller* gc = game_controller::instance()) gc->close_all_GUI();
}

// Shows or hides a tab's plate; a tab without it is left alone and named in the log.
void show_plate(engine::GameObject* tab, const char* plate, bool on) {
    if (!tab) return;
    if (engine::GameObject* child = helper::get_child(tab, plate))
        child->set_active(on);
    else
        engine::Log::warning("tab_manager: tab " + engine::Log::quoted(tab->name()) + " has no " +
                             engine::Log::quoted(plate) + "; it is not redrawn");
}

}  // namespace

void tab_manager::start() {
    struct Binding {
        engine::GameObject* tab;
        void (tab_manager::*handler)();
    };
    // The listeners hold this reference rather than a raw pointer, and check it on each click, so
    // a click after the bar is gone does nothing.
    engine::Ref<tab_manager> self(this);
    for (Binding b : {Binding{item_map.get(), &tab_manager::on_map_tab},
                      Binding{item_garage.get(), &tab_manager::on_garage_tab},
                      Binding{item_level.get(), &tab_manager::on_level_tab},
                      Binding{item_rank.get(), &tab_manager::on_rank_tab},
                      Binding{item_shop.get(), &tab_manager::on_shop_tab}}) {
        auto* button = b.tab ? b.tab->get_component<engine::Button>() : nullptr;
        if (!button) continue;
        // Clearing first leaves exactly one handler per button, so one tap cannot open a panel
        // twice.
        button->on_click().remove_all_listeners();
        button->on_click().add_listener([self, handler = b.handler] {
            if (tab_manager* t = self.get()) (t->*handler)();
        });
    }
    if (engine::GameObject* rank = item_rank.get()) rank->set_active(false);
}

void tab_manager::set_tab_active(engine::GameObject* tab) {
    // Set before the badges are refreshed at the end, since some of them hide according to the
    // active tab.
    active_tab = tab;
    engine::GameObject* tabs[] = {item_map.get(), item_garage.get(), item_level.get(), item_rank.get(),
                                  item_shop.get()};
    // Every tab is first reset to plain, so the previous highlight need not be remembered and a
    // null tab simply leaves all of them plain.
    for (engine::GameObject* t : tabs) show_plate(t, "bg_active", false);
    for (engine::GameObject* t : tabs) show_plate(t, "bg", true);
    if (tab) {
        show_plate(tab, "bg_active", true);
        show_plate(tab, "bg", false);
    }
    badge_sign_manager::refresh_sign(badge_type::ALL);
}

bool tab_manager::is_active(engine::Ref<engine::GameObject> tab_manager::*tab) {
    const tab_manager* t = Instance.get();
    if (!t) return false;
    const engine::GameObject* active = t->active_tab.get();
    // Without the null check, a bar with no active tab would match a tab reference that is itself
    // empty.
    return active && active == (t->*tab).get();
}

bool tab_manager::is_same_tab(const engine::Ref<engine::GameObject>& tab) const {
    const engine::GameObject* active = active_tab.get();
    if (!active || active != tab.get()) return false;
    helper::LOG_EDITOR("same tab, no work");
    return true;
}

void tab_manager::on_map_tab() {
    if (is_same_tab(item_map)) return;
    if (HomeManager* hm = HomeManager::Instance()) hm->OpenMapPanel();
    analytics_v3::log("select_tab", "map", "");
}

void tab_manager::on_garage_tab() {
    if (is_same_tab(item_garage)) return;
    if (HomeManager* hm = HomeManager::Instance()) {
        // The vehicle is chosen before the panel opens, so the panel comes up on an owned one.
        vehicle_choice::open_on_owned_vehicle();
        hm->OpenVehiclePanel();
    }
    analytics_v3::log("select_tab", "garage", "");
}

void tab_manager::on_level_tab() {
    if (is_same_tab(item_level)) return;
    set_tab_active(item_level.get());
    // Must come before the load below, or the level popup would be closed along with the rest.
    close_all();
    level_GUI::load();
    if (ui_helper* ui = ui_helper::Instance()) {
        ui->change_background(false);
        ui->show_back_btn(back_target::MAP);
    }
    analytics_v3::log("select_tab", "level", "");
}

void tab_manager::on_rank_tab() {
    if (is_same_tab(item_rank)) return;
    close_all();
    if (HomeManager* hm = HomeManager::Instance()) hm->OpenRank_panel();
    analytics_v3::log("select_tab", "rank", "");
}

void tab_manager::on_shop_tab() {
    if (is_same_tab(item_shop)) return;
    if (HomeManager* hm = HomeManager::Instance()) hm->OpenShop("tab", back_target::MAP, false);
    analytics_v3::log("select_tab", "shop", "");
}

}  // namespace game
