#include "game/flow/tutorial_GUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/map_selector.h"
#include "game/garage/upgrade_screen.h"
#include "game/race/GameManager.h"
#include "game/race/racing_controller.h"
#include "game/ui/back_android.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/loading_GUI_v1.h"

namespace game {

namespace {

void report(const char* action) { analytics_v3::log("tutorial", action, ""); }

// Turns `car` from `begin` to `end` unless a turn is already running on it.
void turn_once(engine::GameObject* car, float begin, float end, bool reverse) {
    if (!car || car->get_component<effect_rotate>()) return;
    auto* turn = car->add_component<effect_rotate>();
    turn->angle_begin = begin;
    turn->angle_end = end;
    turn->is_reverse = reverse;
}

// What the panel's play control does, for a scene without the panel: the start sound, the loading
// overlay, the race of the chosen map and the report of the choice.
void start_without_panel() {
    engine::Log::warning("tutorial_GUI: no upgrade panel, the race starts without it");
    if (SoundManager* s = SoundManager::Instance.get()) s->car_start();
    loading_GUI_v1::load("", false);
    racing_controller::load_chosen_race();
    analytics_v3::log("play", "level", std::to_string(GameManager::selected_level()));
    analytics_v3::log("play", "vehicle", std::to_string(prefs::get(prefs::selected_car)));
    if (upgrade_screen::is_fist_time_play()) upgrade_screen::set_is_fist_time_play(false);
}

}  // namespace

void tutorial_GUI::load() {
    engine::GameObject* canvas = helper::GUI();
    if (!canvas) engine::Log::warning("tutorial_GUI: no UI canvas, the tutorial is placed at the scene root");
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(
        kTemplatePath, canvas ? canvas->transform() : nullptr, false);
    if (!obj) return;
    if (tutorial_GUI* popup = obj->get_component<tutorial_GUI>()) popup->show(true);
}

void tutorial_GUI::start() {
    show_step_1();
    if (engine::GameObject* c = close_btn.get()) c->set_active(is_show());
    // The back key closes it on the same terms as the close control.
    if (back_android* back = get_component<back_android>()) back->set_enabled(is_show());
}

void tutorial_GUI::show_only(engine::GameObject* group) {
    for (engine::GameObject* g : {group_gas_brake.get(), group_gas_air.get(), group_brake_air.get()})
        if (g) g->set_active(false);
    if (group) group->set_active(true);
}

void tutorial_GUI::show_step_1() {
    is_step_1_active = true;
    show_only(group_gas_brake.get());
    report("step_1");
}

void tutorial_GUI::show_step_2() {
    is_step_1_active = false;
    show_only(group_gas_air.get());
    is_step_2_shown = true;
    turn_once(car_for_gas_air.get(), 0.f, 25.f, false);
    report("step_2");
}

void tutorial_GUI::show_step_3() {
    show_only(group_brake_air.get());
    turn_once(car_for_brake_air.get(), 360.f, 335.f, true);
    report("step_3");
}

void tutorial_GUI::refresh() {
    show_step_1();
    report("refresh");
}

void tutorial_GUI::gas() {
    report("press_gas");
    if (is_step_2_shown && !is_step_1_active) show_step_2();
}

void tutorial_GUI::brake() {
    report("press_brake");
    if (is_step_2_shown && !is_step_1_active) show_step_3();
}

void tutorial_GUI::close_and_start_game() {
    set_is_show(true);
    GameManager::set_selected_level(0);
    // The map the race-end events and the ghost report follows the race, as every map choice does.
    map_selector::set_last_show_index(0);
    prefs::set(prefs::selected_car, 0);
    close();
    on_start_game.emit();
    if (upgrade_screen* panel = upgrade_screen::current())
        panel->StartGame();
    else
        start_without_panel();
    report("play");
}

}  // namespace game
