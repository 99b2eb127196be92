#include "content/common/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/image_helper.h"
#include "game/core/text_helper.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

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

engine::Button* caption_button(const std::string& name, Parent parent, Vec2 size, Vec2 pos, Color c,
                               const std::string& caption, int font) {
    GameObject* g = placed(name, parent, kCentre, size, pos);
    Image* img = add_image(g, c, Image::Shape::RoundedRect, true);
    img->set_corner_radius(size.y * 0.3f);
    auto* b = g->add_component<engine::Button>();
    b->set_target_graphic(img);
    label("label", g, size, {0, 2}, caption, font, Color::white(), true, TextAnchor::MiddleCenter,
          TextLook{false});
    return b;
}

void style_label(engine::Text* text, bool half_effect, bool keep_colour) {
    if (!text) return;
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
