#pragma once
// Small builders shared by the content files that put together UI templates: objects with a rect
// transform, images, labels, and the palette the screens have in common. Colours that belong to one
// screen stay in that screen's file.

#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace content::ui {

// ---- shared palette ----
inline constexpr engine::Color kDim = engine::Color::rgb(0, 0, 0, 160);  // the screen behind a popup
inline constexpr engine::Color kGold = engine::Color::rgb(255, 198, 46);
inline constexpr engine::Color kGreen = engine::Color::rgb(64, 178, 84);
inline constexpr engine::Color kOrange = engine::Color::rgb(236, 132, 36);
inline constexpr engine::Color kRed = engine::Color::rgb(206, 62, 58);
inline constexpr engine::Color kTextLight = engine::Color::rgb(236, 240, 246);
inline constexpr engine::Color kTextDim = engine::Color::rgb(170, 178, 190);
inline constexpr engine::Color kTextShadow{0, 0, 0, 0.6f};
// The dialogs' panel: a dark face inside an orange edge.
inline constexpr engine::Color kPopupFace =
    engine::Color::rgb(24, 28, 38);  // opaque: the race must not read through
inline constexpr engine::Color kPopupEdge = engine::Color::rgb(242, 160, 40);

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Where a new UI object goes: under a game object, under a transform, or at the root (null).
class Parent {
public:
    Parent(std::nullptr_t) {}
    Parent(engine::GameObject* g);
    Parent(engine::Transform* t) : transform_(t) {}
    engine::Transform* transform() const { return transform_; }

private:
    engine::Transform* transform_ = nullptr;
};

// An object with a rect transform.
engine::GameObject* ui_object(const std::string& name, Parent parent);
engine::RectTransform* rect(engine::GameObject* g);
// A UI object placed by anchor, size and position (the arguments of RectTransform::place).
engine::GameObject* placed(const std::string& name, Parent parent, engine::Vec2 anchor, engine::Vec2 size,
                           engine::Vec2 pos, engine::Vec2 pivot = kCentre);

// An image on g; it takes clicks only when `raycast` is set.
engine::Image* add_image(engine::GameObject* g, engine::Color c,
                         engine::Image::Shape shape = engine::Image::Shape::Rect, bool raycast = false);
// A decoration: a centred shape that never takes a click (corner radius set when above 0).
engine::Image* shape(const std::string& name, Parent parent, engine::Vec2 size, engine::Vec2 pos,
                     engine::Color c, engine::Image::Shape s = engine::Image::Shape::Rect, float corner = 0);

// How a label looks besides its colour and size: wrapping, and the one effect drawn under it.
struct TextLook {
    bool wrap = true;
    engine::TextEffect effect{engine::TextEffect::Kind::Shadow, kTextShadow, {2, -2}};
};

// A label on g that never takes a click.
engine::Text* add_text(engine::GameObject* g, const std::string& text, int size, engine::Color c, bool bold,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                       const TextLook& look = {});
// A centred object of `size` at `pos` carrying a label.
engine::Text* label(const std::string& name, Parent parent, engine::Vec2 size, engine::Vec2 pos,
                    const std::string& text, int font, engine::Color c, bool bold = true,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, const TextLook& look = {});

// A centred rounded button of `size` at `pos` in colour c, with a one-line white caption; its image takes
// the clicks and is the button's press target.
engine::Button* caption_button(const std::string& name, Parent parent, engine::Vec2 size, engine::Vec2 pos,
                               engine::Color c, const std::string& caption, int font);

// The game's standard label style: light text (or, with keep_colour, the label's own colour as the custom
// one) over a dark outline and a drop shadow, in place of the label's own effects. It takes effect when
// the label first shows.
void style_label(engine::Text* text, bool half_effect = false, bool keep_colour = false);
// The same outline and shadow under an icon, which keeps its own colour.
void style_icon(engine::Image* image, bool half_effect = false);

// Makes the button close the popup. The handle is pointed at each copy's own popup when the template is
// copied, so a copy's button closes its own popup.
template <class Popup>
void close_on_click(engine::Button* button, Popup* popup) {
    engine::Ref<Popup> self(popup);
    button->on_click().add_listener([self] {
        if (Popup* p = self.get()) p->close();
    });
}

}  // namespace content::ui
