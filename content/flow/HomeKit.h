#pragma once
// The look the home screen's files share: its palette, its buttons and its panel frames. Each panel file
// builds its own content with these, so that a panel can be rebuilt without touching the others.

#include <functional>
#include <string>

#include "content/common/UiKit.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace content::home {

inline constexpr engine::Color kBar = engine::Color::rgb(22, 26, 34, 220);         // top and tab bars
inline constexpr engine::Color kCard = engine::Color::rgb(30, 34, 44, 232);        // panel cards
inline constexpr engine::Color kCardEdge = engine::Color::rgb(255, 255, 255, 28);  // their rims
// The home screen's names for colours of the shared palette.
inline constexpr const engine::Color& kAccent = ui::kAccent;  // active tab, titles
inline constexpr const engine::Color& kPlay = ui::kGreen;     // play and buy controls
inline constexpr const engine::Color& kButton = ui::kPlain;   // plain controls

// The home screen's buttons: the shared button (ui::button) with the engine's shrink and the caption in
// the game's label style, placed from `anchor`; the click runs `on_click` (none when empty). The label
// comes back through `label` when asked for.
engine::Button* button(const std::string& name, ui::Parent parent, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 pos, engine::Color c, const std::string& text, int font,
                       std::function<void()> on_click = {}, engine::Text** label = nullptr);

// A card: a rounded dark plate with a faint rim, which takes the clicks meant for what lies behind.
engine::GameObject* card(const std::string& name, ui::Parent parent, engine::Vec2 anchor, engine::Vec2 size,
                         engine::Vec2 pos);

// A panel: an inactive object filling the area between the top bar and the tab bar, with a title.
engine::GameObject* panel(const std::string& name, ui::Parent parent, const std::string& title);

// One line of text (no wrapping) in the game's label style (text_helper), keeping its colour.
engine::Text* line(const std::string& name, ui::Parent parent, engine::Vec2 size, engine::Vec2 pos,
                   const std::string& text, int font, engine::Color c, bool bold = true,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace content::home
