/*
 * Drives the settings popup from the stored preferences: opening it writes missing switches, then
 * draws icons, switches and login caption from what is stored. A toggle flips the stored value
 * first and redraws from the result. The social buttons share one path: ask_social_task builds the
 * reward text, opens the question popup with a confirm callback and logs "begin"; the work happens
 * only when that callback runs. Login is also split in two, with the answer arriving later through
 * a signal connected in awake.
 */
#include "game/flow/settings_GUI.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/fb_reward_action.h"
#include "game/flow/game_controller.h"
#include "game/flow/help_GUI.h"
#include "game/flow/more_game_reward_action.h"
#include "game/flow/tutorial_GUI.h"
#include "game/flow/youtube_reward_action.h"
#include "game/services/fb.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/btn_switch.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/root_popup.h"

namespace game {

using engine::Preferences;

namespace {

using switch_key = prefs::key<float>;

// The social tasks name their maker in their questions.
const std::string kMaker = "Durnick Game";

// A switch reads as on when it is stored and at least 1.
bool stored_on(const switch_key& key) { return prefs::has(key) && prefs::get(key) >= 1.f; }

// Flips a switch in the store and reports its new state.
bool flip_stored(const switch_key& key) {
    // A missing key counts as off, so flipping it stores 1; so does flipping a stored 0.5, which
    // is below the threshold.
    const bool on = !stored_on(key);
    prefs::set(key, on ? 1.f : 0.f);
    return on;
}

void set_menu_music_muted(bool muted) {
    if (SoundManager* sound = SoundManager::Instance.get())
        if (engine::AudioSource* music = sound->mainMusic.get()) music->set_mute(muted);
}

const char* true_false(bool b) { return b ? "True" : "False"; }

// The confirm of the rate task, made on the first rate press and kept for the later ones.
ui_callback& rate_done_callback() {
    // Being static, the callback outlives any one popup; that works because it captures nothing
    // and calls a static method.
    static ui_callback callback;
    return callback;
}

}  // namespace

void settings_GUI::load() {
    settings_GUI* popup = load_root_popup<settings_GUI>(kTemplatePath, "settings_GUI");
    if (!popup) return;
    // The copy is reused, so its switches and caption may be out of date; they are redrawn before
    // it is shown.
    popup->prepare_show();
    popup->show(true);
}

void settings_GUI::show_full() {
    prepare_show();
    show(true);
}

void settings_GUI::awake() {
    take_instance();
    // login() only starts the request, so the caption and the outcome event have to wait for this
    // signal. A failed or cancelled login redraws the caption too.
    login_answer_ = fb::login_finished.connect([this](bool logged_in) {
        show_login_state();
        analytics_v3::log("login", logged_in ? "success" : "cancelled", "");
    });
    tutorial_start_ = tutorial_GUI::on_start_game.connect([this] {
        // Only the popup currently registered as the instance closes itself; another copy that
        // still listens does nothing.
        if (is_instance()) close();
    });
}

void settings_GUI::prepare_show() {
    if (engine::GameObject* p = panel.get()) p->add_component<effect_popup_show>();
    LoadMusicAndSound();
    show_login_state();
}

void settings_GUI::login() {
    analytics_v3::log("login", "begin", "");
    fb::login();
}

void settings_GUI::show_login_state() {
    const bool logged_in = !fb::is_need_login();
    if (engine::Text* t = login_txt.get()) t->set_text(logged_in ? "LOGGED IN" : "LOG IN");
    if (engine::Button* b = login_btn.get()) b->set_interactable(!logged_in);
}

void settings_GUI::show_sound(bool on) {
    if (engine::Image* img = soundImage.get()) img->set_sprite(on ? soundOn : soundOff);
    if (btn_switch* sw = sound_switch.get()) on ? sw->on() : sw->off();
}

void settings_GUI::show_music(bool on) {
    if (engine::Image* img = musicImage.get()) img->set_sprite(on ? musicOn : musicOff);
    if (btn_switch* sw = music_switch.get()) on ? sw->on() : sw->off();
    // Muting belongs to the drawing step, so opening the popup applies the stored music switch to
    // the menu music just as a toggle does.
    set_menu_music_muted(!on);
}

void settings_GUI::LoadMusicAndSound() {
    // Defaults go in before the reads below, because stored_on takes a missing key for off and a
    // new player would see both switches off.
    for (const switch_key& key : {prefs::music_volume, prefs::engine_volume})
        if (!prefs::has(key)) prefs::set(key, 1.f);
    show_music(stored_on(prefs::music_volume));
    show_sound(stored_on(prefs::engine_volume));
}

void settings_GUI::ToggleSound() {
    const bool on = flip_stored(prefs::engine_volume);
    show_sound(on);
    // Nothing is muted here: every effect reads the switch when it plays.
    analytics_v3::log("sound", true_false(on), "");
}

void settings_GUI::ToggleMusic() {
    const bool on = flip_stored(prefs::music_volume);
    // The race music is left alone; it reads the switch when it next starts.
    show_music(on);
    analytics_v3::log("music", true_false(on), "");
}

void settings_GUI::help() { help_GUI::load(); }

void settings_GUI::resetProgress() {
    // One misclick must not wipe a player's whole progress: the wipe waits for a yes.
    engine::GameObject* canvas = helper::GUI();
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(
        ask_popup_v0_1::kSocialTemplatePath, canvas ? canvas->transform() : nullptr, false);
    // A missing template and a template without the popup component both end up null here, and in
    // either case nothing is wiped.
    auto* ask = obj ? obj->get_component<ask_popup_v0_1>() : nullptr;
    if (!ask) {
        engine::Log::warning("settings_GUI: no question popup, progress is not reset");
        return;
    }
    ask->show_question("Reset all progress?", "Coins, gold, vehicles, maps and stars are all lost.", "YES",
                       "NO", [] { reset_now(); });
}

void settings_GUI::reset_now() {
    // The wipe comes before the load, so the home scene starts up on the emptied store. The
    // switches go with it and are written as on again when this popup is next prepared.
    Preferences::delete_all();
    engine::SceneManager::load_scene("Home");
}

std::string settings_GUI::make_reward_text(const social_action& task, const std::string& prefix) {
    // The suffix brings its own leading space but the prefix gets none added, which is why callers
    // pass either "+ " or "+".
    return prefix + helper::format_short_money(task.get_reward_coins(), 1) + " reward";
}

void settings_GUI::show_social_ask(const social_action& task, const std::string& title,
                                   const std::string& message, const std::string& reward_text,
                                   ui_callback callback) {
    engine::GameObject* canvas = helper::GUI();
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(
        ask_popup_v0_1::kSocialTemplatePath, canvas ? canvas->transform() : nullptr, false);
    if (!obj) return;
    if (auto* ask = obj->get_component<ask_popup_v0_1>())
        ask->show_social_ask(task, title, message, reward_text, std::move(callback));
}

void settings_GUI::ask_social_task(const social_action& task, const std::string& title,
                                   const std::string& message, const std::string& prefix,
                                   ui_callback callback, const std::string& category) {
    // The "begin" event below is logged even if the question popup could not be opened, as
    // show_social_ask reports no result.
    show_social_ask(task, title, message, make_reward_text(task, prefix), std::move(callback));
    analytics_v3::log(category, "begin", "");
}

void settings_GUI::rate() {
    // Filled once and then passed by copy, so the stored callback stays usable for later presses.
    if (!rate_done_callback()) rate_done_callback() = [] { on_rate_done(); };
    const std::string product = engine::Application::product_name();
    ask_social_task(rate_sm, "Rate " + product, "Would you like to rate " + product + "?", "+ ",
                    rate_done_callback(), "rate");
}

void settings_GUI::more_game() {
    // The confirm may run long after this method returns. The lambda holds its own shared pointer,
    // which keeps the action and its task alive as long as the callback exists; youtube and fb
    // rely on the same arrangement.
    auto action = std::make_shared<more_game_reward_action>();
    ask_social_task(
        action->sm, "More game from " + kMaker, "More to explore!", "+", [action] { action->on_done(); },
        "more_game");
}

void settings_GUI::youtube() {
    auto action = std::make_shared<youtube_reward_action>();
    ask_social_task(
        action->sm, "Subscribe " + kMaker + " Youtube channel", "Would you like watch racing video?", "+",
        [action] { action->on_done(); }, "youtube");
}

void settings_GUI::fb() {
    auto action = std::make_shared<fb_reward_action>();
    ask_social_task(
        action->sm, "Like " + kMaker + " facebook page ",
        "Would you like to LIKE " + kMaker + " facebook page?", "+", [action] { action->on_done(); }, "fb");
}

void settings_GUI::on_rate_done() {
    if (game_controller* gc = game_controller::instance()) gc->rate();
    if (!rate_sm.get_is_done()) {
        // The mark is set before the refresh because the rate badges depend on it. Later confirms
        // skip this block but still open the page and log "end".
        rate_sm.set_is_done(true);
        badge_sign_manager::refresh_sign(badge_type::ALL);
    }
    analytics_v3::log("rate", "end", "");
}

}  // namespace game
