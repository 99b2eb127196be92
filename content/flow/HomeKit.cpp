/*
 * Builds the home screen's buttons, cards, panel frames and text lines on top of the shared ui
 * helpers. Each function creates its object under the given parent and returns it, so the caller
 * can go on adding children or wiring it up. The functions keep no state between calls, and panel
 * titles go through the same line function that other files use.
 */
#include "content/flow/HomeKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

namespace {
const ui::TextLook kLine{false};
// The game's label style in the label's own colour.
engine::Text* styled(engine::Text* t) {
    // The size is read back from the text itself, so the font must be set before this call; sizes
    // below kFullEffectFont pass true.
    ui::style_label(t, t->font_size() < ui::kFullEffectFont, /*keep_colour=*/true);
    return t;
}
}  // namespace

engine::Button* button(const std::string& name, ui::Parent parent, Vec2 anchor, Vec2 size, Vec2 pos, Color c,
                       const std::string& text, int font, std::function<void()> on_click,
                       engine::Text** label) {
    engine::Button* b = ui::button(name, parent, size, pos, text,
                                   {.face = c,
                                    .font = font,
                                    .caption_colour = ui::kTextLight,
                                    .anchor = anchor,
                                    .caption_offset = {0, 0},
                                    .press = ui::Press::Shrink,
                                    .game_label = true},
                                   std::move(on_click));
    // The caption is looked up after the button is built, and label stays untouched when the
    // caller passes null.
    if (label) *label = ui::button_label(b);
    return b;
}

GameObject* card(const std::string& name, ui::Parent parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* g = ui::placed(name, parent, anchor, size, pos);
    Image* rim = ui::add_image(g, kCardEdge, Image::Shape::RoundedRect, true);
    rim->set_corner_radius(22);
    // The plate is 4 units smaller each way, which leaves a rim 2 units wide: a 350 by 84 card
    // gets a 346 by 80 plate. Its radius is 2 less than the rim's 22, so the rim keeps its width
    // round the corners.
    ui::shape("plate", g, {size.x - 4, size.y - 4}, {0, 0}, kCard, Image::Shape::RoundedRect, 20);
    return g;
}

GameObject* panel(const std::string& name, ui::Parent parent, const std::string& title) {
    GameObject* g = ui::ui_object(name, parent);
    // Between the top bar (100 units) and the tab bar (96 units).
    ui::rect(g)->stretch(0, 96, 0, 100);
    // An empty title creates no title_txt object.
    if (!title.empty()) line("title_txt", g, {600, 44}, {0, 236}, title, 34, kAccent);
    // The caller receives the panel already hidden, fills it in that state, and must have it
    // activated to show it.
    g->set_active(false);
    return g;
}

engine::Text* line(const std::string& name, ui::Parent parent, Vec2 size, Vec2 pos, const std::string& text,
                   int font, Color c, bool bold, engine::TextAnchor align) {
    return styled(ui::label(name, parent, size, pos, text, font, c, bold, align, kLine));
}

}  // namespace content::home
