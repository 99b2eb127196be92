/*
 * Pays the doublings of a finished run's experience and drives the two boost buttons. A boost
 * already running, a watched video, a gold purchase and the standing doubling all end in
 * give_double_exp, which marks the name in the shared rewardGiven map and so pays it once.
 * Doublings multiply game_over_GUI::exp in place, so a later one pays on top of the earlier ones.
 * Whether a boost runs is asked of TimerManager, whose timers outlive the screen.
 */
#include "game/rewards/TimerButton.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/race/game_over_GUI.h"
#include "game/rewards/TimerManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/VideoPurpose.h"
#include "game/ui/shop_GUI.h"

namespace game {

namespace {

bool is_boost(const std::string& name) {
    return name == TimerManager::kVideoBoost || name == TimerManager::kGoldBoost;
}

}  // namespace

void TimerButton::start() {
    const std::string& name = game_object()->name();
    // The map is static and still holds the marks of the previous screen. The reset must come
    // before the running check below, or a leftover true would make give_double_exp return without
    // paying this run.
    rewardGiven[name] = false;
    if (TimerManager::is_running(name)) give_double_exp(name);
    if (is_boost(name)) bind_click();
}

void TimerButton::bind_click() {
    engine::Button* button = get_component<engine::Button>();
    if (!engine::check(button != nullptr, "TimerButton on '" + name() + "' has no Button beside it",
                       "the boost cannot be bought or watched"))
        return;
    const bool video = game_object()->name() == TimerManager::kVideoBoost;
    // The listener holds a Ref instead of the raw pointer and tests it on each click, so a click
    // that comes after this component is gone does nothing.
    engine::Ref<TimerButton> self(this);
    button->on_click().add_listener([self, video] {
        TimerButton* b = self.get();
        if (!b) return;
        if (video)
            b->showAds();
        else
            b->buy();
    });
}

void TimerButton::update() {
    const std::string& name = game_object()->name();
    if (!is_boost(name)) {
        // The standing doubling, in the screen's first frame.
        if (!first_frame_done_ && !rewardGiven[name]) give_double_exp(name);
        // Set even when the name was already paid, so the standing doubling is tried in one frame
        // and never again by this component.
        first_frame_done_ = true;
        return;
    }
    if (engine::GameObject* label = helper::get_child(game_object(), "Text"))
        if (auto* text = label->get_component<engine::Text>()) text->set_text(boost_label(name));
    if (name == TimerManager::kVideoBoost)
        if (engine::Text* factor = expTxt.get()) {
            const int f = increase();
            factor->set_text(f > 1 ? std::to_string(f) + "x" : "");
        }
    const bool running = TimerManager::is_running(name);
    // This keeps a running boost from being bought twice: buy looks at the gold and at whether the
    // timer exists, not at whether it is running.
    if (auto* button = get_component<engine::Button>()) button->set_interactable(!running);
    // The price shows while the boost can be bought.
    if (engine::GameObject* price = helper::get_child(game_object(), "price")) price->set_active(!running);
}

std::string TimerButton::boost_label(const std::string& name) {
    const bool video = name == TimerManager::kVideoBoost;
    const countdown_timer* timer = TimerManager::find(name);
    if (!timer || !timer->is_running) return video ? "x2 EXP FOR\n10 MIN" : "x2 EXP FOR\n24 HOURS";
    if (video) return "x2 EXP\n" + engine::format_mm_ss(timer->remaining);
    // Just bought, a whole day is left; it reads as the day's last second rather than as "00:00:00".
    const engine::TimeSpan day{engine::TimeSpan::kTicksPerDay - 1};
    return "x2 EXP\n" + engine::format_hh_mm_ss(std::min(timer->remaining, day));
}

void TimerButton::showAds() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewarded(VideoPurpose::ExpMultiplier);
}

void TimerButton::onRewardedShown() {
    engine::Log::info("onRewardedShown");
    FacebookController::sendEvent("ExpMultiplier", {{"For", "Video"}});
    // Starting again replaces the old start time, so a video watched with four minutes left gives
    // ten minutes, not fourteen. With no manager in charge the timer is skipped and the run is
    // still doubled.
    if (countdown_timer* timer = TimerManager::find(TimerManager::kVideoBoost)) timer->init(true);
    give_double_exp(TimerManager::kVideoBoost);
}

void TimerButton::buy() {
    engine::Log::info("Buy");
    const float gold = economy_helper::get_hard();
    // Exactly 5 gold is enough; 4.9 stops here.
    if (gold < kGoldPrice) {
        // Nothing is spent; the button says why nothing happened (a race has no shop to open).
        if (engine::GameObject* notice = helper::get_child(game_object(), "short_gold_txt"))
            notice->set_active(true);
        return;
    }
    countdown_timer* timer = TimerManager::find(TimerManager::kGoldBoost);
    if (!timer) {
        // Nothing is sold that could not run.
        engine::Log::warning("Buy: no boost timers in this scene; nothing is spent");
        return;
    }
    economy_helper::spend_hard(kGoldPrice);
    timer->init(true);
    give_double_exp(TimerManager::kGoldBoost);
    FacebookController::sendEvent("ExpMultiplier", {{"For", "Gold"}});
    FacebookController::sendEvent(
        "GoldSpend",
        {{"Category", "ExpMultiplier"}, {"Item", "ExpMultiplier"}, {"Count", static_cast<int>(kGoldPrice)}});
}

// Gives 2 with no boost running, 4 with one and 8 with both. It reads the timers and not
// rewardGiven, so the factor drops when a boost ends, while a doubling already paid stays paid.
int TimerButton::increase() {
    return 2 * (TimerManager::is_running(TimerManager::kVideoBoost) ? 2 : 1) *
           (TimerManager::is_running(TimerManager::kGoldBoost) ? 2 : 1);
}

void TimerButton::give_double_exp(const std::string& name) {
    if (rewardGiven[name]) return;
    rewardGiven[name] = true;
    // Worked out before exp is doubled, since the experience added equals what is there now. With
    // exp at 24000 the first call pays 1 dollar and leaves 48000; a second name then pays 2
    // dollars and leaves 96000.
    const float added = game_over_GUI::exp / kExpPerUsd;
    engine::Log::info("x2Exp: " + engine::NumberFormat::general(added));
    economy_helper::add_earned_usd(added);
    const float before = game_over_GUI::exp;
    game_over_GUI::exp *= 2;
    // The result screen's XP counter runs up by the same amount, so it shows what was paid.
    if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, 0, before);
}

}  // namespace game
