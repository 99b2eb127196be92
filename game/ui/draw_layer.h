#pragma once

namespace game {

// Sort orders of the canvases that stack above the world, back to front: the scene's own canvas with the
// HUD, the floating free-coins video button, popups opened on the scene's canvas (the level popup, the
// map question), rewards flying from the world (pickups, airtime bonuses), the popup root, popups that
// sort on their own above it, and rewards that fly out of a popup (a receipt, the chest).
struct draw_layer {
    static constexpr int HUD = 0;
    // Above the screen's cards and controls, under every popup and its dimmed backdrop.
    static constexpr int VIDEO_BUTTON = 4;
    // A panel's notes that open over the screen where the video button may float (the garage's upgrade
    // information): above the button, under every popup.
    static constexpr int OVER_VIDEO_BUTTON = 5;
    // Popups placed on the scene's own canvas: above the video button; a popup of the popup root opened
    // from one (its receipt) still shows above it, and rewards flying from it fly over it.
    static constexpr int SCENE_POPUPS = 6;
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
