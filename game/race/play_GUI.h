#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SoundManager.h"
#include "game/core/has_instance.h"

namespace engine {
class GameObject;
class Transform;
class Text;
class Image;
class Button;
}  // namespace engine

namespace game {

class gauge;

// The race HUD: pedals, the nitro button with its stock, the pause button, the speed and fuel needles,
// the distance label, the progress bar with its markers, the short notices (airtime cheers, fuel full)
// and the run's wallet counters. Created from the template "racing/play_GUI" under the popup root at the
// start of each run; every widget below is wired by the template.
class play_GUI : public engine::Component, public has_instance<play_GUI> {
    ENGINE_COMPONENT(play_GUI)
public:
    static constexpr const char* kTemplatePath = "racing/play_GUI";
    // Length of the progress bar in the markers' local space.
    static constexpr float kProgressLength = 327.f;
    // How long the nitro button stays away after a use.
    static constexpr float kNO2HideSeconds = 7.5f;

    using has_instance::Instance;
    // Nitro uses in this run (the race manager resets it when it wakes).
    static int no2ClickCounter;

    engine::Ref<engine::GameObject> icon_coin;
    engine::Ref<engine::GameObject> icon_exp;
    engine::Ref<engine::Text> coin_txt;
    engine::Ref<engine::Text> exp_txt;

    engine::Ref<engine::Text> distance_txt;
    engine::Ref<gauge> gauge_speed;
    engine::Ref<gauge> gauge_fuel;
    engine::Ref<engine::GameObject> fuel_icon;
    engine::Ref<engine::GameObject> earning_effect_port;

    engine::Ref<engine::Button> NO2_btn;  // has a child "Price"
    engine::Ref<engine::Text> NO2_amount_txt;
    // Where the nitro button stood while it is away: a ring that empties and the seconds until it is back.
    engine::Ref<engine::GameObject> NO2_wait;
    engine::Ref<engine::Image> NO2_wait_ring;
    engine::Ref<engine::Text> NO2_wait_txt;

    engine::Ref<engine::GameObject> wing_container;
    engine::Ref<engine::GameObject> wing_level_1;
    engine::Ref<engine::GameObject> wing_level_2;
    engine::Ref<engine::Text> cheer_txt;
    int last_cheer_index = 0;

    engine::Ref<engine::GameObject> fuel_container;
    engine::Ref<engine::GameObject> fuel_img;
    engine::Ref<engine::GameObject> full_txt;
    engine::Ref<engine::GameObject> ray_img;
    engine::Ref<engine::GameObject> low_txt;

    engine::Ref<engine::Image> progressbarImage;
    engine::Ref<engine::Transform> carProgressbar;
    engine::Ref<engine::Transform> highscoreProgressbar;
    engine::Ref<engine::Transform> lastTryProgressbar;
    engine::Ref<engine::Transform> fuelProgressbar;
    // Holds "Finish", "HighScore", "LastTry" and "Fuel", each with a child text "DistanceText".
    engine::Ref<engine::Transform> goals;

    // Seconds each notice takes to fade out.
    float notice_fade_seconds = 1.f;

    void awake() override;
    // Draws the nitro button's return while it is away.
    void update() override;

    // The HUD of the run: the template under the popup root (the cached copy when there is one), made the
    // popup root's first child so every popup draws over it. A bare HUD object while no template is
    // registered.
    static play_GUI* load();
    // The parent of the HUD; the pause popup opens under it.
    static engine::Transform* Canvas_play();

    // The wallet counters of the run, the nitro stock topped up, the nitro button, no notice, no loading
    // overlay.
    void init();

    // Pedals, bound to the pointer events of the pedal objects.
    void Gas();
    void Brake();
    void ReleaseGasBrake();
    void pause();

    // One nitro use: the boost, a charge less, the button away for a while, the use counted and reported.
    void NO2_boot();
    // The nitro stock text and the button's click: use a charge, or with no stock buy one for 1 gold.
    void refresh_NO2_btn();
    // The click of the nitro button in its two modes.
    void NO2_use_click();
    void NO2_buy_click();

    // Airtime notice: the small one, or (level_2) a cheer that differs from the previous one.
    void show_wing_effect(bool level_2);
    // The fuel notice: "full" (low is never shown, its text stays hidden).
    void effect_fuel_work(bool low);
    // Hides both notices at full alpha.
    void clear_all_effect();

    // The cheer of draw i (1 to 5): its text and its sound source on the sound manager.
    static const char* cheer_text(int i);
    static SoundManager::Source SoundManager::*cheer_sound(int i);

private:
    // Game time at which the nitro button comes back.
    float NO2_back_at_ = 0.f;

private:
    void fade_out_notice(engine::GameObject* notice);
};

}  // namespace game
