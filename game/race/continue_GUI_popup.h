#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The continue offer after the driver went down: the race stands still while a five-second countdown
// runs on real time, and the player may continue the run for a rewarded video or for gold (one more gold
// with each continue of the run), or decline. A declined or timed-out offer starts the driver-down ending.
// Made once under the popup root and reused.
class continue_GUI_popup : public engine::Component {
    ENGINE_COMPONENT(continue_GUI_popup)
public:
    static constexpr const char* kTemplatePath = "popup/continue_GUI_popup";
    static constexpr float kCountdownSeconds = 5.f;

    static engine::Ref<continue_GUI_popup> instance;
    // Gold price of the next gold continue; the race manager sets it to 1 at each race start.
    static int continueCount;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Image> countdownImage;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> priceGoldText;
    // "NOT ENOUGH GOLD", shown when the gold continue is pressed with too little gold.
    engine::Ref<engine::GameObject> shortGoldNotice;
    engine::RoutineHandle countdown_routine;

    // The offer: made on first use (and again once its object is gone) from its template, under the
    // popup root.
    static continue_GUI_popup* Instance();
    // Binds the video and decline buttons.
    void Init();

    // Opens the offer: fresh countdown from 5, texts, the video button's state, time scale 0.
    void Show();
    // Stops the countdown, hides the offer and sets the time scale back to 1.
    void Hide();
    // Continue for gold; with too little gold only the countdown stops.
    void buyContinue();

    // The rewarded video of the purpose Continue closed, watched to the end or not.
    void OnRewardedVideoWatched();
    void OnRewardedVideoCanceled();

    void on_continue_click();
    void on_no_thanks_click();

    // Shows t seconds left on the ring and the label.
    void show_time(float t);

private:
    void stop_countdown();
    engine::Routine countdown();
    engine::Routine decline();
};

}  // namespace game
