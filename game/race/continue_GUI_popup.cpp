/*
 * Runs the continue offer from opening to one of its endings. Show starts the countdown and sets
 * the time scale to 0, and Hide sets it back to 1, so an ending that skipped Hide would leave the
 * race frozen. A watched video or a gold payment goes to PlayContinueLogic, while a cancelled
 * video, a timeout or a decline goes to StartDead if the driver is down. The price in
 * continueCount is static and outlives the popup object.
 */
#include "game/race/continue_GUI_popup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/race_run.h"
#include "game/services/AdsHandler.h"
#include "game/ui/share_GUI.h"

namespace game {

engine::Ref<continue_GUI_popup> continue_GUI_popup::instance;
int continue_GUI_popup::continueCount = 1;

namespace {
int player_level() { return economy_helper::get_current_level().level; }
}  // namespace

// Hands back the offer still closed: both paths switch the object off, and Show is what opens it.
// The result can be null when the template loads but no copy can be made from it.
continue_GUI_popup* continue_GUI_popup::Instance() {
    if (instance) return instance.get();
    engine::Transform* popup_root = share_GUI::Instance ? share_GUI::Instance->transform() : nullptr;
    continue_GUI_popup* offer = nullptr;
    if (engine::GameObject* tpl = resources_controller_v1::load_prefab(kTemplatePath)) {
        if (engine::GameObject* copy = engine::instantiate(tpl, popup_root)) {
            copy->set_active(false);
            offer = copy->get_component<continue_GUI_popup>();
            if (!offer) offer = copy->add_component<continue_GUI_popup>();
        }
    } else {
        // Without its template the offer still runs its countdown and endings, with nothing to show.
        engine::Log::error("continue_GUI_popup: no template " +
                           std::string(resources_controller_v1::PREFAB_ROOT) + kTemplatePath);
        engine::GameObject* obj = engine::GameObject::create("continue_GUI_popup", popup_root);
        obj->set_active(false);
        offer = obj->add_component<continue_GUI_popup>();
    }
    instance = offer;
    if (offer) offer->Init();
    return offer;
}

void continue_GUI_popup::Init() {
    // The listeners hold a Ref instead of a bare this, so a click that arrives after the popup is
    // gone finds null and does nothing.
    engine::Ref<continue_GUI_popup> self(this);
    if (engine::Button* b = continueButton.get())
        b->on_click().add_listener([self] {
            if (continue_GUI_popup* p = self.get()) p->on_continue_click();
        });
    if (engine::Button* b = noThanksButton.get())
        b->on_click().add_listener([self] {
            if (continue_GUI_popup* p = self.get()) p->on_no_thanks_click();
        });
}

void continue_GUI_popup::Show() {
    game_object()->set_active(true);
    // Ends a countdown left from an earlier opening, so that a single loop can time the offer out.
    stop_countdown();
    countdown_routine = start_routine(countdown());
    if (engine::Text* t = goldText.get())
        t->set_text(engine::NumberFormat::general(economy_helper::get_hard()));
    if (engine::Text* t = priceGoldText.get()) t->set_text("CONTINUE " + std::to_string(continueCount));
    if (engine::GameObject* notice = shortGoldNotice.get()) notice->set_active(false);
    // The video's readiness is read once per opening; the countdown does not refresh the button.
    if (engine::Button* b = continueButton.get()) {
        AdsHandler* ads = AdsHandler::instance.get();
        b->set_interactable(ads && ads->IsVideoReady());
    }
    engine::Time::set_time_scale(0);
}

void continue_GUI_popup::Hide() {
    stop_countdown();
    game_object()->set_active(false);
    engine::Time::set_time_scale(1);
}

// May be called with no countdown running: Show does so on the first opening, and Hide after an
// ending that already stopped it.
void continue_GUI_popup::stop_countdown() {
    countdown_routine.stop();
    countdown_routine = {};
}

void continue_GUI_popup::show_time(float t) {
    // With 2.5 seconds left the ring is half full (2.5 / 5) and the label reads 2, since halves
    // round to the even number; 3.5 reads 4.
    if (engine::Image* ring = countdownImage.get()) ring->set_fill_amount(t / kCountdownSeconds);
    if (engine::Text* label = countdownText.get())
        label->set_text(std::to_string(static_cast<int>(engine::NumberFormat::round_half_even(t))));
}

engine::Routine continue_GUI_popup::countdown() {
    // Real time: the race's clock stands still while the offer is open.
    float t = kCountdownSeconds;
    show_time(t);
    while (t > 0) {
        t -= engine::Time::unscaled_delta_time();
        show_time(t);
        co_await engine::next_frame();
    }
    // The last pass can overshoot: 0.010 left minus a 0.016 frame gives -0.006. Setting 0 here
    // makes the final display exact.
    t = 0;
    show_time(t);
    // A timeout ends the way a cancelled video does. The call stops this routine's own handle, so
    // it stays the last statement.
    OnRewardedVideoCanceled();
}

void continue_GUI_popup::on_continue_click() {
    // Stopped before the video is requested, so the offer cannot time out while the video plays.
    // The time scale stays 0 until one of the endings calls Hide.
    stop_countdown();
    engine::Log::info("continue button clicked for video. purpose = continue");
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewarded(VideoPurpose::Continue);
}

// Leaves continueCount alone: in this file only buyContinue raises the price.
void continue_GUI_popup::OnRewardedVideoWatched() {
    engine::Log::info("continue_GUI_popup.AdsHandler_OnRewardedVideoWatched()");
    if (race_run* run = race_run::current()) run->PlayContinueLogic();
    Hide();
    FacebookController::sendEvent("ContinueUsed", {{"For", "Video"}, {"Level", player_level()}});
}

void continue_GUI_popup::buyContinue() {
    stop_countdown();
    const float gold = economy_helper::get_hard();
    // Gold equal to the price is enough: 2 gold pays a price of 2, 1 gold does not.
    if (gold < static_cast<float>(continueCount)) {
        // The offer stays open, without a countdown, and says why nothing happened: the video and No
        // thanks are still there. There is no shop in a race to send the player to.
        if (engine::GameObject* notice = shortGoldNotice.get()) notice->set_active(true);
        return;
    }
    economy_helper::spend_hard(static_cast<float>(continueCount));
    FacebookController::sendEvent("ContinueUsed", {{"For", "Gold"}, {"Level", player_level()}});
    FacebookController::sendEvent("GoldSpend",
                                  {{"Category", "Continue"}, {"Item", "Continue"}, {"Count", continueCount}});
    // Raised only after the payment and both events have used the old value. Starting at price 1
    // with 3 gold, the first continue leaves 2 gold and a price of 2, the second leaves 0 and a
    // price of 3.
    continueCount += 1;
    if (race_run* run = race_run::current()) run->PlayContinueLogic();
    Hide();
}

void continue_GUI_popup::OnRewardedVideoCanceled() {
    engine::Log::info("continue_GUI_popup.AdsHandler_OnRewardedVideoCanceled()");
    stop_countdown();
    if (race_run* run = race_run::current())
        if (run->driver_down()) run->StartDead();
    Hide();
}

void continue_GUI_popup::on_no_thanks_click() {
    stop_countdown();
    start_routine(decline());
}

// Waits, with the offer still open, until there is a current race; when one exists already the
// loop is skipped.
engine::Routine continue_GUI_popup::decline() {
    while (!race_run::current()) co_await engine::next_frame();
    stop_countdown();
    if (race_run* run = race_run::current())
        if (run->driver_down()) run->StartDead();
    Hide();
}

}  // namespace game
