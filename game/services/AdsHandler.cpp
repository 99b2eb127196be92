#include "game/services/AdsHandler.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/has_instance.h"
#include "game/core/pref_keys.h"

namespace game {

void AdsHandler::start() {
    // Only the first manager is kept; a later one (another scene's copy) removes its own object.
    if (!claim_instance(instance, this, instance_rule::keep_first)) return;
    engine::dont_destroy_on_load(game_object());

    if (appKey.empty()) appKey = engine::Settings::ad_app_key();
    engine::AdService& ads = engine::Services::ads();
    ads.initialize(appKey);

    // The notices may come after this object is gone: each goes through a handle that empties with it.
    engine::Ref<AdsHandler> self(this);
    engine::RewardedVideoListener listener;
    listener.on_loaded = [self](bool is_precache) {
        if (AdsHandler* a = self.get()) a->onRewardedVideoLoaded(is_precache);
    };
    listener.on_failed_to_load = [self] {
        if (AdsHandler* a = self.get()) a->onRewardedVideoFailedToLoad();
    };
    listener.on_show_failed = [self] {
        if (AdsHandler* a = self.get()) a->onRewardedVideoShowFailed();
    };
    listener.on_shown = [self] {
        if (AdsHandler* a = self.get()) a->onRewardedVideoShown();
    };
    listener.on_finished = [self](double amount, const std::string& name) {
        if (AdsHandler* a = self.get()) a->onRewardedVideoFinished(amount, name);
    };
    listener.on_closed = [self](bool finished) {
        if (AdsHandler* a = self.get()) a->onRewardedVideoClosed(finished);
    };
    listener.on_expired = [self] {
        if (AdsHandler* a = self.get()) a->onRewardedVideoExpired();
    };
    listener.on_clicked = [self] {
        if (AdsHandler* a = self.get()) a->onRewardedVideoClicked();
    };
    ads.set_rewarded_video_listener(std::move(listener));

    analytics_v3::log(kAnalyticsCategory, std::string(kNetworkName) + ".initialize() call", "");
}

void AdsHandler::ShowRewarded(VideoPurpose purpose) {
    // The purpose is stored before anything else, also when no video is there to be shown.
    prefs::set(prefs::video_purpose, static_cast<int>(purpose));
    engine::AdService& ads = engine::Services::ads();
    if (!ads.is_rewarded_video_available()) return;

    set_ad_pause(true);
    video_on_show_ = true;
    const std::string name = purpose_name(static_cast<int>(purpose));
    FacebookController::sendEvent(
        "RewardedVideo", {{"Purpose", name},
                          {"From", name},
                          {"Level", static_cast<std::int64_t>(economy_helper::get_current_level().level)}});
    analytics_v3::log(kAnalyticsCategory,
                      std::string(kNetworkName) + ".show(" + kNetworkName + ".REWARDED_VIDEO) call", "");
    ads.show_rewarded_video();
    FacebookController::trackAdView("REWARDED_VIDEO");
}

void AdsHandler::set_ad_pause(bool on) {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        if (on)
            sound->Mute();
        else
            sound->Unmute();
    }
    on_ad_pause.emit(on);
    engine::Time::set_time_scale(on ? 0.f : 1.f);
}

void AdsHandler::onRewardedVideoLoaded(bool /*is_precache*/) {
    analytics_v3::log(kAnalyticsCategory, "interstitial loaded", "");
    start_routine(notify_video_loaded());
}

void AdsHandler::onRewardedVideoShowFailed() {
    // The network could not show the video this manager asked for: without this the pause would last
    // until a closed notice that never comes. The video counts as closed early.
    if (!video_on_show_) return;
    engine::Log::info("!!! Rewarded video failed to show");
    onRewardedVideoClosed(false);
}

void AdsHandler::onRewardedVideoClosed(bool finished) {
    video_on_show_ = false;
    start_routine(give_video_reward(finished));
}

engine::Routine AdsHandler::give_video_reward(bool finished) {
    set_ad_pause(false);
    const int value = prefs::get(prefs::video_purpose);
    if (finished)
        engine::Log::info("!!! Rewarded video watched: " + purpose_name(value));
    else
        engine::Log::info("!!! Rewarded video canceled");

    // A payer's screen is looked for once per frame with no time limit; the call follows in the first
    // frame in which it exists (at once when it already does).
    const auto purpose = static_cast<VideoPurpose>(value);
    switch (purpose) {
        case VideoPurpose::FreeCoins:
        case VideoPurpose::Continue:
        case VideoPurpose::MultiplyCoins:
        case VideoPurpose::FreeUpgrade:
        case VideoPurpose::ExpMultiplier:
            while (!pay(purpose, finished)) co_await engine::next_frame();
            break;
        case VideoPurpose::DoubleDaily:
            // Asked once: the receipt on show doubles the gift, and with none there is nothing to double.
            pay(purpose, finished);
            break;
        case VideoPurpose::None:
        default:
            break;
    }
}

bool AdsHandler::pay(VideoPurpose purpose, bool finished) { return pay_video.ask(purpose, finished); }

engine::Routine AdsHandler::notify_video_loaded() {
    while (!video_loaded_listener.ask()) co_await engine::next_frame();
}

std::string AdsHandler::purpose_name(int value) {
    switch (value) {
        case 0:
            return "None";
        case 1:
            return "FreeCoins";
        case 2:
            return "Continue";
        case 3:
            return "MultiplyCoins";
        case 4:
            return "FreeUpgrade";
        case 5:
            return "ExpMultiplier";
        case 6:
            return "DoubleDaily";
        default:
            return std::to_string(value);
    }
}

}  // namespace game
