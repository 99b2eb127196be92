#pragma once
// Small builders shared by the content files that put together UI templates: objects with a rect
// transform, images, labels, and the palette the screens have in common. Colours that belong to one
// screen stay in that screen's file.

#include <cstddef>
#include <functional>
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
// Every screen takes its common colours from here, so a colour that means the same thing looks the same
// everywhere. Colours that belong to one picture or one screen stay in that screen's file.
inline constexpr engine::Color kScreenBack = engine::Color::rgb(20, 24, 32);  // behind a screen's pictures
inline constexpr engine::Color kDim = engine::Color::rgb(0, 0, 0, 160);       // the screen behind a popup
inline constexpr engine::Color kAccent = engine::Color::rgb(242, 160, 40);    // dialog edges, active tabs
inline constexpr engine::Color kTitle = engine::Color::rgb(255, 206, 64);     // dialog titles
inline constexpr engine::Color kGold = engine::Color::rgb(255, 198, 46);
// Button faces: green goes on (play, buy, collect), orange pays with a video or gold, red closes or
// warns, plain is a neutral step (back, later, a tab not shown).
inline constexpr engine::Color kGreen = engine::Color::rgb(64, 178, 84);
inline constexpr engine::Color kOrange = engine::Color::rgb(236, 132, 36);
inline constexpr engine::Color kRed = engine::Color::rgb(206, 62, 58);
inline constexpr engine::Color kBlue = engine::Color::rgb(52, 120, 220);
inline constexpr engine::Color kPurple = engine::Color::rgb(118, 84, 220);
inline constexpr engine::Color kPlain = engine::Color::rgb(66, 74, 92);
inline constexpr engine::Color kTextLight = engine::Color::rgb(236, 240, 246);
inline constexpr engine::Color kTextDim = engine::Color::rgb(170, 178, 190);
inline constexpr engine::Color kTextShadow{0, 0, 0, 0.6f};
inline constexpr engine::Color kGain = engine::Color::rgb(120, 226, 110);  // good news: a gain, a new map
// The dialogs' panel: a dark face inside an orange edge, with darker rows and cards set into it.
inline constexpr engine::Color kPopupFace =
    engine::Color::rgb(24, 28, 38);  // opaque: the race must not read through
inline constexpr engine::Color kPopupEdge = kAccent;
inline constexpr engine::Color kInset = engine::Color::rgb(12, 14, 20, 200);
// The money and experience pictures: a coin in its rim, a gold nugget on its darker back, the XP disc.
inline constexpr engine::Color kCoinFace = engine::Color::rgb(255, 222, 90);
inline constexpr engine::Color kCoinRim = engine::Color::rgb(214, 160, 30);
inline constexpr engine::Color kNuggetFace = engine::Color::rgb(250, 196, 40);
inline constexpr engine::Color kNuggetBack = engine::Color::rgb(196, 120, 20);
inline constexpr engine::Color kExp = engine::Color::rgb(70, 150, 240);

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// c at opacity a: a glow, a rim or a see-through plate in a palette colour.
constexpr engine::Color faded(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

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

// A coin `size` across placed from anchor: a bright disc "disc" in its darker rim. It takes no clicks.
engine::GameObject* coin(const std::string& name, Parent parent, engine::Vec2 anchor, float size,
                         engine::Vec2 pos);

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

// How a button answers a press: the engine's tint (it also greys the face while the button cannot be
// used), the engine's shrink while held, or the game's click sound with a shrink (button_helper).
enum class Press { Tint, Shrink, Click };

// Below this size a label in the game's label style takes the half outline and shadow.
inline constexpr int kFullEffectFont = 30;

// How a button looks. Its face is a rounded rectangle (with `raised`, over a darker lip, with a shine)
// carrying a one-line caption named "label"; the face takes the clicks and is the press target.
struct ButtonStyle {
    engine::Color face = kGreen;
    int font = 30;
    engine::Color caption_colour = engine::Color::white();
    engine::Vec2 anchor = kCentre;
    engine::Vec2 pivot = kCentre;
    float corner = -1;                  // below 0: 0.3 of the shorter side
    engine::Vec2 caption_offset{0, 1};  // from the face's centre, a touch up to sit over its shadow
    Press press = Press::Tint;
    bool raised = false;
    bool game_label = false;  // the caption in the game's label style (style_label) in its own colour
};

// A button of `size` at `pos` (from style.anchor) under parent; a click runs on_click (none when empty).
engine::Button* button(const std::string& name, Parent parent, engine::Vec2 size, engine::Vec2 pos,
                       const std::string& caption, const ButtonStyle& style = {},
                       std::function<void()> on_click = {});
// The caption of a button made by button().
engine::Text* button_label(const engine::Button* b);

// The red "X" button "close_btn" in the top right corner of a panel; the caller wires its click.
engine::Button* close_button(Parent panel, Press press = Press::Tint);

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

// The engine's UI names and this kit's builders as a content file that builds templates uses them: such a
// file writes `using namespace ui::builder_names;` in its unnamed namespace instead of a list of its own.
namespace content::ui::builder_names {
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using ui::add_image;
using ui::add_text;
using ui::kBlue;
using ui::kCentre;
using ui::kDim;
using ui::kGold;
using ui::kGreen;
using ui::kOrange;
using ui::kRed;
using ui::kTextDim;
using ui::kTextLight;
using ui::label;
using ui::placed;
using ui::rect;
using ui::shape;
using ui::ui_object;
}  // namespace content::ui::builder_names
