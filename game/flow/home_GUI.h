#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The home screen. Only what the wallet's payers call is here so far.
class home_GUI : public engine::Component {
    ENGINE_COMPONENT(home_GUI)
public:
    // The home screen of the loaded scene, set when it wakes.
    static inline engine::Ref<home_GUI> Instance;

    void awake() override { Instance = this; }
    // Redraws the level text, badges and list infos after a payment; nothing to redraw yet.
    void refresh() {}
    // Draws the nitro row; nothing to draw yet.
    void show_NO2(bool /*visible*/) {}
    // Shows the daily gift button; nothing to show yet.
    void active_gift_btn() {}
    // Pays a claimed daily gift: records the claim, refreshes the gift popup, credits gold
    // (usd / one gold's worth x multiplier) or coins (usd x coins per dollar x multiplier), opens the
    // receipt ("Today's gift: DAY 1"), adds usd to the lifetime earned value and redraws the screen.
    void daily_bonus_user(float usd, const std::string& label, bool gold, int n, float multiplier);
};

}  // namespace game
