#pragma once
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
};

}  // namespace game
