#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// A double-experience boost on the game-over screen. Its role follows from its object's name: "x2ExpAds"
// is the video boost button (ten minutes for a watched video), "x2ExpGold" the gold boost button (24
// hours for 5 gold); on any other object it is the screen's standing doubling, which doubles every run's
// experience once. A boost that runs when the screen opens doubles that run at once; each name doubles
// at most once per screen, so the run ends up with 2, 4 or 8 times its experience.
class TimerButton : public engine::Component {
    ENGINE_COMPONENT(TimerButton)
public:
    // Gold the 24-hour boost costs.
    static constexpr float kGoldPrice = 5.f;
    // Experience is the earned dollar value times this.
    static constexpr float kExpPerUsd = 24000.f;

    // Whether that name's doubling was granted on the game-over screen on show (the two boosts and the
    // standing doubling).
    static inline std::map<std::string, bool> rewardGiven;

    // The factor label next to the video boost button.
    engine::Ref<engine::Text> expTxt;

    void start() override;
    void update() override;

    // The video boost button's click: asks for a boost video.
    void showAds();
    // A boost video was watched to the end: the ten minutes start again and the run is doubled (once).
    static void onRewardedShown();
    // The gold boost button's click: with 5 gold, pays them, starts the 24 hours and doubles the run.
    void buy();
    // The experience factor in force: 2, times 2 for each boost that runs.
    static int increase();
    // Doubles the run's experience under this name, at most once per game-over screen, and pays the
    // added experience into the earned value.
    static void give_double_exp(const std::string& name);

private:
    // The label text of a boost button for the boost's state.
    static std::string boost_label(const std::string& name);
    void bind_click();

    bool first_frame_done_ = false;
};

}  // namespace game
