#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/services/Services.h"
#include "game/services/VideoPurpose.h"

namespace game {

// The one long-lived component between the game and the ad network's rewarded videos. Screens ask it
// whether a video is loaded and ask it to show one for a purpose; it stores the purpose first, pauses
// the game while the video plays, reports the view and, when the video closes, pays the purpose through
// the screen that asked for it (waiting, frame by frame, until that screen exists).
class AdsHandler : public engine::Component {
    ENGINE_COMPONENT(AdsHandler)
public:
    // The name of the ad network, as the analytics lines carry it.
    static constexpr const char* kNetworkName = "Vidlane";
    // Its analytics category: the name in lower case.
    static constexpr const char* kAnalyticsCategory = "vidlane";

    // The kept manager.
    static inline engine::Ref<AdsHandler> instance;
    // Asks who pays a closed video of `purpose`, through the screen that asked for it. A payer of that
    // purpose acts on `finished` and answers true; a payer of another purpose, or one whose screen does
    // not exist yet, answers false, and the video is asked about again every frame with no time limit.
    // The game controller pays the free coins, the continue offer, the free upgrade and the boost from
    // when it wakes; the game-over screen pays the doubled coins and the receipt popup the doubled daily
    // gift (asked once, with no wait). A purpose nobody pays yet waits like a missing screen.
    static inline engine::Signal<bool(VideoPurpose purpose, bool finished)> pay_video;
    // Tells the game-over screen that a video has loaded; answers false while there is none. The
    // game-over screen listens from when it wakes.
    static inline engine::Signal<bool()> video_loaded_listener;
    // Announces the pause around a video (true when it begins, false when it ends). The car listens
    // from when it wakes and mutes itself.
    static inline engine::Signal<void(bool paused)> on_ad_pause;

    // The network's application key: a setting of the build (empty: taken from the settings when the
    // manager starts). A secret: never written to the log.
    std::string appKey;

    void awake() override {
        if (!instance) instance = this;
    }
    void start() override;

    // The ad network reports a rewarded video loaded.
    bool IsVideoReady() const { return engine::Services::ads().is_rewarded_video_available(); }
    // Stores the purpose, then (when a video is loaded) pauses the game, reports the view and shows it.
    void ShowRewarded(VideoPurpose purpose);
    // The pause that brackets a video: sound and the car muted, time scale 0; off: unmuted, time scale 1.
    void set_ad_pause(bool on);

    // The rewarded-video listener, in the network's order. Only loaded and closed act; a show failure of
    // a video this manager asked for ends that video as closed early, so the game is never left paused.
    void onRewardedVideoLoaded(bool is_precache);
    void onRewardedVideoFailedToLoad() {}
    void onRewardedVideoShowFailed();
    void onRewardedVideoShown() {}
    void onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {}
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoExpired() {}
    void onRewardedVideoClicked() {}

    // Lifts the pause and pays (or, closed early, settles) the purpose stored last.
    engine::Routine give_video_reward(bool finished);
    // Tells the game-over screen, once one exists and is switched on, that a video has loaded.
    engine::Routine notify_video_loaded();

    // The purpose's name ("FreeCoins"), or the number itself for a value outside the enumeration.
    static std::string purpose_name(int value);
    // A video asked for by this manager is on show (paused, not yet closed).
    bool video_on_show() const { return video_on_show_; }

private:
    // Asks the purpose's payer; false when it has none yet.
    static bool pay(VideoPurpose purpose, bool finished);

    bool video_on_show_ = false;
};

}  // namespace game
