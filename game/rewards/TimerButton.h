#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A double-experience boost button of the game-over screen ("x2ExpAds" or "x2ExpGold" by its object's
// name), or the screen's standing doubling. Only the widget it drives is here so far; the boosts
// themselves come with the boost timers.
class TimerButton : public engine::Component {
    ENGINE_COMPONENT(TimerButton)
public:
    // The factor label next to the video boost button.
    engine::Ref<engine::Text> expTxt;

    // A video for the ten-minute boost was watched to the end (the boost itself comes with the timers).
    static void onRewardedShown() { engine::Log::info("onRewardedShown"); }
};

}  // namespace game
