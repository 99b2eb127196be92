/*
 * Builds UI objects in layers: ui_object makes an object with a RectTransform, placed positions
 * it, and the image, label and button builders add their components to the result. They hand back
 * pointers to what they made, and nothing here keeps state between calls. Clicks reach a button
 * through the image on its own object; its child shapes and caption are made with raycasts off.
 * The style functions run afterwards, replacing the effects that an existing label or icon already
 * has.
 */
#include "content/common/UiKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/image_helper.h"
#include "game/core/text_helper.h"
#include "game/ui/button_helper.h"

namespace content::ui {

using namespace ui::builder_names;

Parent::Parent(GameObject* g) : transform_(g ? g->transform() : nullptr) {}

GameObject* ui_object(const std::string& name, Parent parent) {
    GameObject* g = GameObject::create(name, parent.transform());
    g->add_component<engine::RectTransform>();
    return g;
}

engine::RectTransform* rect(GameObject* g) { return g->get_component<engine::RectTransform>(); }

GameObject* placed(const std::string& name, Parent parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot) {
    GameObject* g = ui_object(name, parent);
    rect(g)->place(anchor, size, pos, pivot);
    return g;
}

Image* add_image(GameObject* g, Color c, Image::Shape shape, bool raycast) {
    auto* img = g->add_component<Image>();
    img->set_color(c);
    img->set_shape(shape);
    img->set_raycast_target(raycast);
    return img;
}

Image* shape(const std::string& name, Parent parent, Vec2 size, Vec2 pos, Color c, Image::Shape s,
             float corner) {
    Image* img = add_image(placed(name, parent, kCentre, size, pos), c, s);
    if (corner > 0) img->set_corner_radius(corner);
    return img;
}

GameObject* coin(const std::string& name, Parent parent, Vec2 anchor, float size, Vec2 pos) {
    GameObject* g = placed(name, parent, anchor, {size, size}, pos);
    add_image(g, kCoinRim, Image::Shape::Circle);
    // The disc is centred and leaves the rim visible around it: at size 100 it is 74 across, so 13
    // of rim shows on each side.
    shape("disc", g, {size * 0.74f, size * 0.74f}, {0, 0}, kCoinFace, Image::Shape::Circle);
    return g;
}

Text* add_text(GameObject* g, const std::string& text, int size, Color c, bool bold, TextAnchor align,
               const TextLook& look) {
    auto* t = g->add_component<Text>();
    t->set_text(text);
    t->set_font_size(size);
    t->set_color(c);
    t->set_bold(bold);
    t->set_alignment(align);
    t->set_wrap(look.wrap);
    t->set_raycast_target(false);
    // Any kind other than Outline is drawn as a shadow.
    if (look.effect.kind == engine::TextEffect::Kind::Outline)
        t->add_outline(look.effect.color, look.effect.offset);
    else
        t->add_shadow(look.effect.color, look.effect.offset);
    return t;
}

Text* label(const std::string& name, Parent parent, Vec2 size, Vec2 pos, const std::string& text, int font,
            Color c, bool bold, TextAnchor align, const TextLook& look) {
    return add_text(placed(name, parent, kCentre, size, pos), text, font, c, bold, align, look);
}

engine::Button* button(const std::string& name, Parent parent, Vec2 size, Vec2 pos,
                       const std::string& caption, const ButtonStyle& style, std::function<void()> on_click) {
    GameObject* g = placed(name, parent, style.anchor, size, pos, style.pivot);
    // A corner of 0 is kept and only a negative one is derived: a 200 by 60 button gets 60 * 0.3 =
    // 18.
    const float corner = style.corner >= 0 ? style.corner : std::min(size.x, size.y) * 0.3f;
    Image* face = nullptr;
    Vec2 face_size = size;
    Vec2 centre{0, 0};
    if (style.raised) {
        // The lip shows as a darker band under the face.
        const Color c = style.face;
        add_image(g, Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}, Image::Shape::RoundedRect, true)
            ->set_corner_radius(corner);
        // With a height of 60 the face becomes 54 high and moves up 3, so both tops meet at 30 and
        // 6 of the lip stays visible below.
        face_size.y -= 6;
        centre.y = 3;
        face = shape("face", g, face_size, centre, c, Image::Shape::RoundedRect, corner);
        shape("shine", g, {face_size.x - 24, face_size.y * 0.36f}, {0, face_size.y * 0.22f + centre.y},
              Color{1, 1, 1, 0.12f}, Image::Shape::RoundedRect, corner * 0.66f);
    } else {
        face = add_image(g, style.face, Image::Shape::RoundedRect, true);
        face->set_corner_radius(corner);
    }
    auto* b = g->add_component<engine::Button>();
    b->set_target_graphic(face);
    if (style.press == Press::Shrink) b->set_transition(engine::Selectable::Transition::Scale);
    if (style.press == Press::Click) g->add_component<game::button_helper>();
    if (on_click) b->on_click().add_listener(std::move(on_click));

    // button_label finds the caption by the name "label", so the two must match. Its position
    // includes centre.y, which keeps the text in the middle of a raised face.
    Text* t =
        label("label", g, face_size, {style.caption_offset.x, style.caption_offset.y + centre.y}, caption,
              style.font, style.caption_colour, true, TextAnchor::MiddleCenter, TextLook{false});
    // style_label clears the shadow that label() has just added. Font 29 takes the half effect, 30
    // the full one.
    if (style.game_label) style_label(t, style.font < kFullEffectFont, /*keep_colour=*/true);
    return b;
}

engine::Text* button_label(const engine::Button* b) {
    engine::Transform* t = b ? b->transform()->find("label") : nullptr;
    return t ? t->game_object()->get_component<Text>() : nullptr;
}

engine::Button* close_button(Parent panel, Press press) {
    // The top right pivot sits on the matching anchor, so -14 insets the button by 14 from both
    // edges; radius 31 is half of 62, which makes it round.
    return button("close_btn", panel, {62, 62}, {-14, -14}, "X",
                  {.face = kRed, .anchor = {1, 1}, .pivot = {1, 1}, .corner = 31, .press = press});
}

void style_label(engine::Text* text, bool half_effect, bool keep_colour) {
    if (!text) return;
    // The old effects go first, or they would remain beside the helper's. The helper is filled in
    // before it is copied onto the object, so the copy starts with these settings.
    text->clear_effects();
    game::text_helper style;
    style.is_half_effect = half_effect;
    style.is_custom = keep_colour;
    style.color_text_custom = text->color();
    text->game_object()->add_component_copy(style);
}

void style_icon(engine::Image* image, bool half_effect) {
    if (!image) return;
    image->clear_effects();
    game::image_helper style;
    style.is_half_effect = half_effect;
    image->game_object()->add_component_copy(style);
}

}  // namespace content::ui
