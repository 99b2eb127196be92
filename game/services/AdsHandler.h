#pragma once
#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"
#include "game/services/VideoPurpose.h"

namespace game {

// The rewarded-video manager. Only what the screens ask of it is here so far: whether a video is
// loaded, and a request that stores its purpose (the video itself and its reward come with the manager).
class AdsHandler : public engine::Component {
    ENGINE_COMPONENT(AdsHandler)
public:
    // The kept manager.
    static inline engine::Ref<AdsHandler> instance;

    void awake() override {
        if (!instance) instance = this;
    }

    // The ad network reports a rewarded video loaded.
    bool IsVideoReady() const { return engine::Services::ads().is_rewarded_video_available(); }
    // Stores the purpose of the requested video.
    void ShowRewarded(VideoPurpose purpose) {
        engine::Preferences::set_int("VideoPurpose", static_cast<int>(purpose));
    }
};

}  // namespace game
