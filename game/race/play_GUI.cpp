/*
 * Runs the race HUD's controls, nitro wait display and short notices. load finds or creates the
 * HUD and init brings it to its starting state; the pedal handlers pass the press to the current
 * CarController and just log when there is none. Nitro clicks in either mode lead to NO2_boot,
 * which starts the wait, wakes the component and rebinds the button for the new stock; update then
 * draws the countdown and rests once it is over. Both notices call clear_all_effect first, so a
 * new one replaces whatever was still showing.
 */
#include "game/race/play_GUI.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/level_info.h"
#include "game/core/nitro_stock.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/CarController.h"
#include "game/race/hud_canvas.h"
#include "game/race/pause_GUI.h"
#include "game/ui/effect_fade_v1.h"
#include "game/ui/hide_seconds.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"

namespace game {

int play_GUI::no2ClickCounter = 0;

namespace {

void set_active(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* g = obj.get()) g->set_active(active);
}

// Every fade component of a hierarchy takes the same length.
void set_fade_length(engine::GameObject* obj, float seconds) {
    // The null check also covers a container the template left unwired; the recursion then reaches
    // fades at every depth, inactive children included.
    if (!obj) return;
    for (auto* fade : obj->get_components<effect_fade_v1>()) fade->time_duration_custom = seconds;
    for (engine::Transform* child : obj->transform()->children())
        set_fade_length(child->game_object(), seconds);
}

}  // namespace

void play_GUI::awake() {
    take_instance();
    hud_canvas::hud = this;
}

// Tries three sources in order: the template's clone, then the HUD already registered as Instance,
// which is switched back on, and last a new object with just this component. A template that
// yields no play_GUI falls through to the later two.
play_GUI* play_GUI::load() {
    const std::string full = std::string(resources_controller_v1::PREFAB_ROOT) + kTemplatePath;
    if (engine::Resources::has_template(full)) {
        share_GUI* root = share_GUI::Instance.get();
        engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(
            kTemplatePath, root ? root->transform() : nullptr, false);
        if (obj) {
            obj->transform()->set_as_first_sibling();
            if (auto* hud = obj->get_component<play_GUI>()) return hud;
        }
    }
    if (auto* hud = Instance.get()) {
        hud->game_object()->set_active(true);
        return hud;
    }
    engine::GameObject* obj = engine::GameObject::create("play_GUI");
    return obj->add_component<play_GUI>();
}

engine::Transform* play_GUI::Canvas_play() { return hud_canvas::parent(); }

// The stock is refilled before the button is refreshed, so its text and click mode show the
// topped-up amount. The loading overlay closes last, once the HUD behind it is ready.
void play_GUI::init() {
    shop_GUI::init_playing(icon_coin.get(), coin_txt.get(), icon_exp.get(), exp_txt.get());
    nitro_stock::refill();
    refresh_NO2_btn();
    clear_all_effect();
    if (loading_GUI_v1* loading = loading_GUI_v1::Instance.get()) loading->close();
}

// ---- pedals and pause ----

void play_GUI::Gas() {
    if (CarController* car = CarController::Instance.get()) car->Acceleration();
    analytics_v3::log("play", "gas", "press");
}

void play_GUI::Brake() {
    if (CarController* car = CarController::Instance.get()) car->Brake();
    analytics_v3::log("play", "brake", "press");
}

void play_GUI::ReleaseGasBrake() {
    engine::Log::info("ReleaseGasBrake");
    if (CarController* car = CarController::Instance.get()) car->GasBrakeRelease();
    analytics_v3::log("play", "release", "control");
}

void play_GUI::pause() { pause_GUI::Pausing(); }

// ---- nitro ----

void play_GUI::refresh_NO2_btn() {
    const int stock = nitro_stock::amount();
    if (engine::Text* t = NO2_amount_txt.get()) t->set_text("x" + std::to_string(stock));
    engine::Button* button = NO2_btn.get();
    if (!button) return;
    // Old listeners go first: this runs after each nitro use, and otherwise one click would fire
    // once for every earlier refresh, possibly in both modes.
    button->on_click().remove_all_listeners();
    const bool buy = stock < 1;
    if (engine::GameObject* price = helper::get_child(button->game_object(), "Price")) price->set_active(buy);
    // The listeners hold a Ref and test it on each click, so a button that outlives the HUD does
    // nothing instead of using a dead pointer.
    engine::Ref<play_GUI> self(this);
    if (buy) {
        button->on_click().add_listener([self] {
            if (play_GUI* hud = self.get()) hud->NO2_buy_click();
        });
    } else {
        button->on_click().add_listener([self] {
            if (play_GUI* hud = self.get()) hud->NO2_use_click();
        });
    }
}

void play_GUI::NO2_use_click() {
    NO2_boot();
    analytics_v3::log("play", "NO2", "");
}

// Buying also uses the charge at once: from stock 0 the amount goes to 1 here and back to 0 in
// NO2_boot, which leaves the button in buy mode. With less than 1 gold the click does nothing.
void play_GUI::NO2_buy_click() {
    const float gold = economy_helper::get_hard();
    if (gold < 1.f) return;
    economy_helper::spend_hard(1.f);
    nitro_stock::set_amount(nitro_stock::amount() + 1);
    NO2_boot();
}

void play_GUI::update() {
    engine::GameObject* wait = NO2_wait.get();
    if (!wait) return;
    const float left = NO2_back_at_ - engine::Time::time();
    // The button is away while it carries its hide timer; that is asked only while the wait runs.
    const engine::Button* button = left > 0.f ? NO2_btn.get() : nullptr;
    const bool shown = button && button->get_component<hide_seconds>() != nullptr;
    if (wait->active_self() != shown) wait->set_active(shown);
    // While time is left but the button has no hide timer, the HUD stays awake and asks again next
    // frame.
    if (!shown) {
        // No wait runs: nothing changes here until the nitro's next use, which wakes the HUD.
        if (!(left > 0.f)) rest();
        return;
    }
    // With 3 s left of 7.5 the ring is filled to 0.4. The text rounds up, so 2.3 s reads "3" and
    // "0" does not appear while the wait runs.
    if (engine::Image* ring = NO2_wait_ring.get()) ring->set_fill_amount(left / kNO2HideSeconds);
    if (engine::Text* t = NO2_wait_txt.get()) t->set_text(std::to_string(static_cast<int>(std::ceil(left))));
}

// The stock is lowered before refresh_NO2_btn reads it, so using the last charge turns the button
// to buy mode. The return time is set before wake, since an update that found no time left would
// rest again.
void play_GUI::NO2_boot() {
    if (CarController* car = CarController::Instance.get()) car->NO2_boot();
    nitro_stock::set_amount(nitro_stock::amount() - 1);
    if (engine::Button* button = NO2_btn.get())
        button->game_object()->add_component<hide_seconds>()->seconds_wait = kNO2HideSeconds;
    NO2_back_at_ = engine::Time::time() + kNO2HideSeconds;
    wake();
    refresh_NO2_btn();
    // Raised before the event is sent, so the first use is reported with count 1.
    no2ClickCounter += 1;
    FacebookController::sendEvent("RaceNO2",
                                  {{"Level", std::int64_t{economy_helper::get_current_level().level}},
                                   {"Count", std::int64_t{no2ClickCounter}}});
}

// ---- notices ----

const char* play_GUI::cheer_text(int i) {
    // Draws 1, 4 and 5 share the default text, though each has its own sound in cheer_sound.
    switch (i) {
        case 2:
            return "AWESOME!";
        case 3:
            return "AMAZING!";
        default:
            return "GREAT!";
    }
}

// Returns a pointer to member, not a source, so the choice needs no SoundManager; the caller
// applies it to the live instance with ->*.
SoundManager::Source SoundManager::*play_GUI::cheer_sound(int i) {
    switch (i) {
        case 1:
            return &SoundManager::great;
        case 2:
            return &SoundManager::awasome;
        case 3:
            return &SoundManager::amazing;
        case 4:
            return &SoundManager::woohoo;
        default:
            return &SoundManager::wow;
    }
}

// The length is set after init, so that a fade component init may have added gets it too, and
// before hide_fade_out starts the fade.
void play_GUI::fade_out_notice(engine::GameObject* notice) {
    if (!notice) return;
    notice->set_active(true);
    effect_fade_v1* fade = effect_fade_v1::init(notice);
    set_fade_length(notice, notice_fade_seconds);
    fade->hide_fade_out();
}

void play_GUI::show_wing_effect(bool level_2) {
    clear_all_effect();
    if (!level_2) {
        fade_out_notice(wing_level_1.get());
        return;
    }
    // Draws again until the cheer differs from the last one. last_cheer_index starts at 0, outside
    // the draws, so the first cheer is unrestricted.
    int i = helper::random(1, 5);
    while (i == last_cheer_index) i = helper::random(1, 5);
    last_cheer_index = i;
    if (engine::Text* t = cheer_txt.get()) t->set_text(helper::ToUpper(cheer_text(i)));
    if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::play_scale(sm->*cheer_sound(i), 1.f);
    fade_out_notice(wing_level_2.get());
}

// Clearing must come first, because it hides the very parts that are switched on next.
void play_GUI::effect_fuel_work(bool) {
    clear_all_effect();
    set_active(fuel_img, true);
    set_active(full_txt, true);
    set_active(ray_img, true);
    set_active(low_txt, false);
    fade_out_notice(fuel_container.get());
    analytics_v3::log("play", "fuel", "full");
}

// Fades are cleared on the containers, while the pieces inside are switched off one by one; the
// next notice turns on those it needs.
void play_GUI::clear_all_effect() {
    effect_fade_v1::clear(wing_container.get(), true);
    effect_fade_v1::clear(fuel_container.get(), true);
    set_active(wing_level_1, false);
    set_active(wing_level_2, false);
    set_active(low_txt, false);
    set_active(full_txt, false);
    set_active(ray_img, false);
    set_active(fuel_img, false);
}

}  // namespace game
