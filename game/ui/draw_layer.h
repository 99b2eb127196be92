#pragma once

namespace game {

// Sort orders of the canvases that stack above the world, back to front: the scene's own canvas with the
// HUD, rewards flying from the world (pickups, airtime bonuses), the popup root, popups that sort on
// their own above it, and rewards that fly out of a popup (a receipt, the chest).
struct draw_layer {
    static constexpr int HUD = 0;
    static constexpr int WORLD_REWARDS = 10;
    static constexpr int POPUPS = 20;
    static constexpr int POPUPS_ON_TOP = 25;
    static constexpr int POPUP_REWARDS = 30;

    // The layer a reward starting from a UI object flies in: above the popups when the object sits in a
    // popup, under them otherwise.
    static int for_reward_from(int source_sort_order) {
        return source_sort_order >= POPUPS ? POPUP_REWARDS : WORLD_REWARDS;
    }
};

}  // namespace game
