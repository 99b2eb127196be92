/*
 * Finds the helper through the current home screen, opens the first panel on start and routes the
 * back button. show_back_btn binds a target into the button's click; the click runs go_back, which
 * asks the HomeManager for the matching panel. Collaborators are looked up at call time, and a
 * call is skipped when its object is absent.
 */
#include "game/flow/ui_helper.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/garage/home_screen.h"

namespace game {

home_frame* home_frame::current() { return ui_helper::Instance(); }

ui_helper* ui_helper::Instance() {
    home_screen* home = home_screen::current();
    return home ? home->screen_object()->get_component<ui_helper>() : nullptr;
}

void ui_helper::start() {
    // Comes before the panel choice below, so closing cannot undo the panel that is opened there.
    if (game_controller* gc = game_controller::instance()) gc->close_all_GUI();
    engine::Log::info("------");
    engine::Log::info(HomeManager::loadGarage ? "True" : "False");
    HomeManager* garage_opener = HomeManager::_homeManager.get();
    if (FacebookController::userGroup3 != 0 && HomeManager::loadGarage && garage_opener) {
        // The request is used up here, so the next start opens the maps. With userGroup3 at 0 the
        // flag stays raised and the maps open instead.
        HomeManager::loadGarage = false;
        garage_opener->OpenVehiclePanel();
    } else if (HomeManager* hm = HomeManager::Instance()) {
        hm->OpenMapPanel();
    }
    if (engine::GameObject* b = back_btn.get()) b->set_active(false);
}

void ui_helper::show_back_btn(back_target target) {
    engine::GameObject* b = back_btn.get();
    if (!b) return;
    if (auto* button = b->get_component<engine::Button>()) {
        // Without this, listeners would pile up: GARAGE followed by SHOP would run both on one
        // click.
        button->on_click().remove_all_listeners();
        // The target is captured by value and go_back is static, so the listener does not depend
        // on this helper.
        button->on_click().add_listener([target] { go_back(target); });
    }
    b->set_active(target != back_target::NONE);
}

void ui_helper::change_background(bool garage) {
    if (engine::Image* img = background.get()) img->set_sprite(garage ? bg_garage : bg_normal);
}

void ui_helper::sound_click() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->click_sound();
}

void ui_helper::sound_swipe() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->swipe_sound();
}

void ui_helper::sound_car_start() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->car_start();
}

void ui_helper::more_game() {
    if (game_controller* gc = game_controller::instance()) gc->more_game();
}

void ui_helper::test() { engine::Log::info("test"); }

void ui_helper::go_back(back_target target) {
    if (HomeManager* hm = HomeManager::Instance()) {
        switch (target) {
            case back_target::GARAGE:
                hm->OpenVehiclePanel();
                break;
            case back_target::RANK:
                hm->OpenRank_panel();
                break;
            case back_target::SHOP:
                hm->OpenShop("tab", back_target::MAP, false);
                break;
            default:
                hm->OpenMapPanel();
                break;
        }
    }
    // Stands outside the check above, so a click is reported even when no manager was found.
    analytics_v3::log("back", back_target_name(target), "");
}

}  // namespace game
