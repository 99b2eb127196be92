#pragma once
// What the reward popups share: the small coin and gold pictures (also the particles' look), the wrapped
// present of the gifts.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// A coin of diameter `size` centred at pos under parent; returns its root (the outer ring).
engine::GameObject* coin_picture(engine::Transform* parent, const std::string& name, float size,
                                 engine::Vec2 pos);
// A gold nugget (a turned square) of about `size` centred at pos under parent; returns its root.
engine::GameObject* nugget_picture(engine::Transform* parent, const std::string& name, float size,
                                   engine::Vec2 pos);

// A wrapped present (box, lid, ribbon and bow) of about `size` centred at pos under parent; returns its root.
engine::GameObject* gift_box_picture(engine::Transform* parent, engine::Vec2 pos, float size);

}  // namespace content
