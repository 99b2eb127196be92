/*
 * Opens the home screen's panels, mostly by one path: close everything through game_controller,
 * activate the wanted panel, then set the background, tab highlight and back button through
 * home_frame and home_tabs. The closing returns here through the signal connected in awake, which
 * hides this manager's panels. When a popup closes, a routine brings the map back if nothing else
 * is shown. Coins, settings and race loading are handed on to other classes.
 */
#include "game/flow/HomeManager.h"

#include "engine/core/Engine.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/first_bonus_GUI.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_frame.h"
#include "game/flow/level_GUI.h"
#include "game/flow/map_panel.h"
#include "game/flow/settings_GUI.h"
#include "game/flow/tutorial_GUI.h"
#include "game/garage/garage_unlock_button.h"
#include "game/garage/home_tabs.h"
#include "game/race/racing_controller.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/ui/shop_GUI.h"

namespace game {

namespace {

// Without a game_controller nothing is closed, and the caller still goes on to open its panel.
void close_all() {
    if (game_controller* gc = game_controller::instance()) gc->close_all_GUI();
}

void swipe() {
    if (SoundManager* s = SoundManager::Instance.get()) s->swipe_sound();
}

}  // namespace

void HomeManager::awake() {
    _homeManager = this;
    panels_closing_ = game_controller::on_close_all_GUI.connect([this] {
        if (Instance() == this) hide_panels();
    });
}

void HomeManager::hide_panels() {
    const auto hide = [](const engine::Ref<engine::GameObject>& obj) {
        if (engine::GameObject* g = obj.get()) g->set_active(false);
    };
    hide(mapPanel);
    hide(vehiclePanel);
    // The button is switched off by its own flag as well, so activating the vehicle panel again
    // does not by itself bring it back.
    if (engine::GameObject* vp = vehiclePanel.get())
        if (auto* selector = vp->get_component<garage_unlock_button>()) hide(selector->unlock_btn);
    hide(upgradeCarPanel);
    hide(rank_panel);
    hide(shopPanel);
}

void HomeManager::start() {
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->LoadMusicAndSound();
        s->stop_level_music();
    }
    // At most one of the two is loaded here: the bonus is looked at only when the tutorial no
    // longer needs loading.
    if (!tutorial_GUI::is_show())
        tutorial_GUI::load();
    else if (!first_bonus_GUI::is_first_bonus())
        first_bonus_GUI::load();
}

// Hides nothing itself, so callers run close_all first. The tab is passed as a pointer to a
// home_tabs member, which lets a caller name it without having a home_tabs; it is resolved only
// when one exists.
void HomeManager::show_panel(engine::GameObject* panel, bool garage_background,
                             engine::Ref<engine::GameObject> home_tabs::*tab, back_target back) {
    if (panel) panel->set_active(true);
    home_frame* ui = home_frame::current();
    if (ui) ui->change_background(garage_background);
    swipe();
    if (home_tabs* tabs = home_tabs::current()) tabs->set_tab_active((tabs->*tab).get());
    if (ui) ui->show_back_btn(back);
}

void HomeManager::OpenMapPanel() {
    close_all();
    // The map items are loaded before show_panel activates the panel.
    if (engine::GameObject* p = mapPanel.get())
        if (map_panel* maps = p->get_component<map_panel>()) maps->LoadItemInfor();
    show_panel(mapPanel.get(), false, &home_tabs::item_map, back_target::NONE);
}

void HomeManager::after_panel_popup_closed() { start_routine(show_map_if_nothing_shown()); }

home_panels* home_panels::current() { return HomeManager::Instance(); }

// Can differ from current(): this is the manager that woke last, while current() looks on the home
// screen's object.
home_panels* home_panels::last_woken() { return HomeManager::_homeManager.get(); }

// A panel counts by its own active flag, a popup only when its parents are active too.
bool HomeManager::panel_or_panel_popup_shown() const {
    for (const engine::Ref<engine::GameObject>* p :
         {&mapPanel, &vehiclePanel, &upgradeCarPanel, &shopPanel, &rank_panel})
        if (engine::GameObject* g = p->get(); g && g->active_self()) return true;
    if (level_GUI* level = level_GUI::Instance.get(); level && level->game_object()->active_in_hierarchy())
        return true;
    daily_reward_v2* gift = daily_reward_v2::Instance.get();
    return gift && gift->game_object()->active_in_hierarchy();
}

engine::Routine HomeManager::show_map_if_nothing_shown() {
    // A tab that replaced the popup has opened its own panel by then.
    co_await engine::next_frame();
    if (!panel_or_panel_popup_shown()) OpenMapPanel();
}

void HomeManager::OpenVehiclePanel() {
    close_all();
    show_panel(vehiclePanel.get(), true, &home_tabs::item_garage, back_target::MAP);
    if (home_screen* home = home_screen::current()) home->show_NO2(true);
}

// Unlike the other openings, sets no background, tab or back button here and plays no swipe.
void HomeManager::OpenUpgradeVehiclePanel() {
    close_all();
    if (engine::GameObject* p = upgradeCarPanel.get()) p->set_active(true);
}

void HomeManager::OpenRank_panel() {
    close_all();
    show_panel(rank_panel.get(), false, &home_tabs::item_rank, back_target::MAP);
}

// Repeats the steps of show_panel with the analytics event among them; source serves only as that
// event's label. The shop is filled and its tab chosen before the panel is activated.
void HomeManager::OpenShop(const std::string& source, back_target back, bool tab) {
    close_all();
    if (shop_GUI* shop = shop_GUI::Instance.get()) {
        shop->init_or_update_shop(true, "");
        shop->show_tab(tab ? 1 : 0);
    }
    if (engine::GameObject* p = shopPanel.get()) p->set_active(true);
    home_frame* ui = home_frame::current();
    if (ui) ui->change_background(false);
    analytics_v3::log("shop", source, "");
    swipe();
    if (home_tabs* tabs = home_tabs::current()) tabs->set_tab_active(tabs->item_shop.get());
    if (ui) ui->show_back_btn(back);
}

// Only hides the shop: no other panel opens in its place, and the tab highlight stays as it is.
void HomeManager::CloseShop() {
    if (engine::GameObject* p = shopPanel.get()) p->set_active(false);
}

void HomeManager::SettingPanel() { settings_GUI::load(); }

void HomeManager::sound_click() {
    if (SoundManager* s = SoundManager::Instance.get()) SoundManager::play_scale(s->click, 1);
}

// Adding arrives here as a negative spend: AddCoin(50) calls ChangeCoin(-50), so spend_soft
// receives -50.
void HomeManager::ChangeCoin(double n) { economy_helper::spend_soft(n); }

std::string HomeManager::level_scene_name(int map, int group) {
    return racing_controller::race_scene_name(map, group);
}

void HomeManager::loadLevel() { racing_controller::load_chosen_race(); }

}  // namespace game
