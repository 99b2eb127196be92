#pragma once

namespace content {

// Registers the flying-reward templates ("vesk/prefab/effect/effect_earning_container",
// "vesk/prefab/effect/coins/effect_coins_text", "vesk/prefab/effect/coins/coin_effect",
// "vesk/prefab/effect/gold/gold_effect", "vesk/prefab/effect/exp/exp_effect",
// "vesk/prefab/effect/fuel/fuel_effect") and the reward popups ("vesk/prefab/popup/receive_GUI",
// "vesk/prefab/popup/ask_popup", "vesk/prefab/popup/social_ask_popup"). Safe to call more than once.
void register_reward_templates();

}  // namespace content
