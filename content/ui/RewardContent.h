#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Registers the flying-reward templates ("vesk/prefab/effect/effect_earning_container",
// "vesk/prefab/effect/coins/effect_coins_text", "vesk/prefab/effect/coins/coin_effect",
// "vesk/prefab/effect/gold/gold_effect", "vesk/prefab/effect/exp/exp_effect",
// "vesk/prefab/effect/fuel/fuel_effect") and the reward popups ("vesk/prefab/popup/receive_GUI",
// "vesk/prefab/popup/ask_popup", "vesk/prefab/popup/social_ask_popup", "vesk/prefab/popup/gift_GUI").
// Safe to call more than once.
void register_reward_templates();

// The reward pictures, for other screens that show the same currencies: a gold nugget and an exp disc of
// `size` reference pixels centred at `pos` under parent. Neither takes a click.
engine::GameObject* gold_picture(engine::Transform* parent, const std::string& name, float size,
                                 engine::Vec2 pos);
engine::GameObject* exp_disc_picture(engine::Transform* parent, const std::string& name, float size,
                                     engine::Vec2 pos);

}  // namespace content
