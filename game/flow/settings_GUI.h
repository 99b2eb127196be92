#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/core/has_instance.h"
#include "game/core/ui_callback.h"
#include "game/ui/popup_core.h"
#include "game/ui/social_action.h"

namespace engine {
class Button;
class Image;
class Text;
struct ImageData;
}  // namespace engine

namespace game {

class btn_switch;

// The settings popup of the home screen: the sound-effects and music switches, help, a reset of all
// progress, and four one-time social tasks (rate the game, more games, the video channel, the social
// page). Each task asks first; on yes it opens the outside page and, the first time only, pays its reward
// in coins (the rate task pays nothing).
class settings_GUI : public popup_core, public has_instance<settings_GUI> {
    ENGINE_COMPONENT(settings_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/settings_GUI";

    // The settings popup that woke last; reads as none while no popup exists.
    using has_instance::Instance;
    // The rate task; its done mark decides the rate badges.
    static inline const social_action rate_sm{"rate", "rate & reviews", 0.f};

    // ---- template ----
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    std::shared_ptr<engine::ImageData> soundOn;
    std::shared_ptr<engine::ImageData> soundOff;
    std::shared_ptr<engine::ImageData> musicOn;
    std::shared_ptr<engine::ImageData> musicOff;
    engine::Ref<btn_switch> sound_switch;
    engine::Ref<btn_switch> music_switch;
    // The social network's login: its button and caption, which shows whether the player is logged in.
    engine::Ref<engine::Button> login_btn;
    engine::Ref<engine::Text> login_txt;

    void awake() override;

    // Opens the popup under the popup root (the same copy every time) with the switches as stored.
    static void load();
    void show_full();
    // The pop-in of the panel, then the switches brought in line with the store.
    void prepare_show();
    // Shows the stored switches; a missing switch is stored as on. Also mutes or unmutes the menu music.
    void LoadMusicAndSound();

    // ---- button handlers ----
    void ToggleSound();
    void ToggleMusic();
    void help();
    // Logs in to the social network; the caption follows the answer.
    void login();
    // "LOG IN" while no player is stored, "LOGGED IN" (and no longer clickable) once one is.
    void show_login_state();
    // Asks "Reset all progress?" first; only a yes deletes every stored key and loads the home screen.
    void resetProgress();
    // The yes of that question: the wipe itself.
    static void reset_now();
    void rate();
    void more_game();
    void youtube();
    void fb();

    // The question popup of a social task, on the scene's UI canvas.
    static void show_social_ask(const social_action& task, const std::string& title,
                                const std::string& message, const std::string& reward_text,
                                ui_callback callback);
    // The confirm of the rate task: the store page, then on the first confirm the task is marked done and
    // every badge redrawn.
    static void on_rate_done();

    // What the question popup shows under the message: prefix, the reward in coins, " reward".
    static std::string make_reward_text(const social_action& task, const std::string& prefix);

private:
    // The question of a task with its reward text, then its (category, "begin") event.
    static void ask_social_task(const social_action& task, const std::string& title,
                                const std::string& message, const std::string& prefix, ui_callback callback,
                                const std::string& category);
    void show_sound(bool on);
    engine::Connection login_answer_;
    engine::Connection tutorial_start_;
    void show_music(bool on);
};

}  // namespace game
