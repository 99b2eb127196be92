#pragma once
// What the reward popups share: the small coin and gold pictures (also the particles' look), the wrapped
// present of the gifts and the red close button in a panel's corner.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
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

// The red "X" button "close_btn" in the top right corner of a panel; the caller wires its click.
engine::Button* corner_close_button(engine::Transform* panel);

}  // namespace content
