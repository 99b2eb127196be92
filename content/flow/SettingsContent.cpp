/*
 * Builds the settings popup as a template: it paints the icons in code, lays out the panel and
 * connects its controls to the game::settings_GUI component on the root. The small builders for
 * switches, task tiles and wide buttons all take a handle to that component and a member function
 * to call, so the component has to exist before the first of them runs. Icons, switches and the
 * login button are also stored in the component's fields, which is how it reaches them later.
 * Registration passes on the builder function, not a finished popup.
 */
#include "content/flow/SettingsContent.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/common/IconArt.h"
#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/flow/BadgeContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/settings_GUI.h"
#include "game/ui/back_android.h"
#include "game/ui/btn_switch.h"
#include "game/ui/button_helper.h"

namespace content {

namespace {

using namespace ui::builder_names;
using engine::ImageData;
using icon::arc;
using icon::circle;
using icon::erased;
using icon::polygon;
using icon::stroke;

const Color kIconOn = Color::rgb(246, 248, 252);
const Color kIconOff = Color::rgb(120, 126, 138);
const Color kCross = Color::rgb(226, 70, 62);
const Color kSwitchOff = Color::rgb(74, 78, 90);
const Color kKnob = Color::rgb(246, 248, 252);
const Color kReset = Color::rgb(168, 46, 42);  // darker than the other reds: it throws progress away

const ui::TextLook kOneLine{false};
// The coordinates in the drawings below are written for a 96 by 96 square with y growing
// downwards, so changing this number alone would leave them off centre.
constexpr int kIconSize = 96;

// ---- icons ----

std::vector<icon::Shape> speaker(Color c) {
    // One outline for both parts: the small box at the left and the cone that widens from x 34 to
    // x 56. The space to the right stays free for the waves or the cross.
    return {polygon({{16, 37}, {34, 37}, {56, 18}, {56, 78}, {34, 59}, {16, 59}}, c)};
}

std::vector<icon::Shape> note(Color c) {
    return {circle({32, 70}, 12, c), circle({70, 62}, 12, c), stroke({42, 70}, {42, 24}, 7, c),
            stroke({80, 62}, {80, 16}, 7, c), polygon({{39, 20}, {83, 9}, {83, 24}, {39, 35}}, c)};
}

// A slash across an icon, with a transparent gap either side so it reads over the drawing.
void add_slash(std::vector<icon::Shape>& shapes) {
    shapes.push_back(erased(stroke({16, 84}, {84, 12}, 20, kCross)));
    shapes.push_back(stroke({16, 84}, {84, 12}, 9, kCross));
}

std::shared_ptr<ImageData> sound_on_sprite() {
    auto s = speaker(kIconOn);
    // Two sound waves, as ring pieces of inner and outer radius 15 to 22 and 28 to 35 around one
    // centre, each reaching 50 degrees above and below the horizontal.
    s.push_back(arc({54, 48}, 15, 22, -50, 50, kIconOn));
    s.push_back(arc({54, 48}, 28, 35, -50, 50, kIconOn));
    return icon::paint(kIconSize, s);
}

std::shared_ptr<ImageData> sound_off_sprite() {
    // The cross stands where the waves would be and does not touch the speaker, so no erased gap
    // is needed here as it is for the note.
    auto s = speaker(kIconOff);
    s.push_back(stroke({66, 36}, {86, 60}, 8, kCross));
    s.push_back(stroke({66, 60}, {86, 36}, 8, kCross));
    return icon::paint(kIconSize, s);
}

std::shared_ptr<ImageData> music_on_sprite() { return icon::paint(kIconSize, note(kIconOn)); }

std::shared_ptr<ImageData> music_off_sprite() {
    auto s = note(kIconOff);
    add_slash(s);
    return icon::paint(kIconSize, s);
}

std::shared_ptr<ImageData> star_sprite() {
    return icon::paint(kIconSize, {polygon(icon::star_points({48, 52}, 42, 18), Color::white())});
}

std::shared_ptr<ImageData> grid_sprite() {
    std::vector<icon::Shape> s;
    // Squares of side 30 starting at 14 and 52 leave a gap of 8 between them and a margin of 14
    // all round.
    for (float x : {14.f, 52.f})
        for (float y : {14.f, 52.f})
            s.push_back(polygon({{x, y}, {x + 30, y}, {x + 30, y + 30}, {x, y + 30}}, {}));
    return icon::paint(kIconSize, s);
}

// Four corner circles and two crossed rectangles join into one rounded screen from 14 to 82 across
// and 20 to 76 down. The play sign has to come last, since it must cut through all of them.
std::shared_ptr<ImageData> video_sprite() {
    // A screen with a play sign cut out of it.
    return icon::paint(kIconSize,
                       {circle({24, 30}, 10, {}), circle({72, 30}, 10, {}), circle({24, 66}, 10, {}),
                        circle({72, 66}, 10, {}), polygon({{14, 30}, {82, 30}, {82, 66}, {14, 66}}, {}),
                        polygon({{24, 20}, {72, 20}, {72, 76}, {24, 76}}, {}),
                        erased(polygon({{40, 32}, {62, 48}, {40, 64}}, {}))});
}

// The two circles overlap slightly at the middle, and the triangle below them closes the shape to
// a point at the bottom.
std::shared_ptr<ImageData> heart_sprite() {
    return icon::paint(kIconSize, {circle({31, 36}, 19, {}), circle({65, 36}, 19, {}),
                                   polygon({{13, 42}, {83, 42}, {48, 82}}, {})});
}

std::shared_ptr<ImageData> reset_sprite() {
    // An arrow running round a circle, its head where the ring opens.
    const float pi = 3.14159265f;
    const Vec2 c{48, 50};
    const float r = 27;
    // The ring is drawn from 100 to 400 degrees, and 400 is the same direction as 40, so the arrow
    // head starts at 40. Changing the end of the arc means changing this angle too.
    const float end = 40 * pi / 180;
    const Vec2 tip_base{c.x + r * std::cos(end), c.y - r * std::sin(end)};
    const Vec2 along{-std::sin(end), -std::cos(end)};  // counter-clockwise on screen
    const Vec2 out{std::cos(end), -std::sin(end)};
    // Turns head coordinates into icon coordinates: `a` runs along the direction of travel, `b`
    // away from the ring's centre. at(16, 0) is the tip, about (58.4, 20.4); the two base corners
    // lie 2 behind the ring's end and 15 to either side, wider than the ring's half thickness of
    // 6.
    auto at = [&](float a, float b) {
        return Vec2{tip_base.x + along.x * a + out.x * b, tip_base.y + along.y * a + out.y * b};
    };
    return icon::paint(
        kIconSize, {arc(c, r - 6, r + 6, 100, 400, {}), polygon({at(16, 0), at(-2, 15), at(-2, -15)}, {})});
}

// ---- widgets ----

// A button of the popup with the press feedback; `handler` runs on the popup the copy belongs to.
engine::Button* popup_button(GameObject* g, Image* graphic, const engine::Ref<game::settings_GUI>& self,
                             void (game::settings_GUI::*handler)()) {
    auto* b = g->add_component<engine::Button>();
    b->set_target_graphic(graphic);
    g->add_component<game::button_helper>();
    // The listener keeps the handle, not a plain pointer: a pointer would go on naming the
    // template's popup from within a copy. The null test makes a click do nothing once the popup
    // is gone.
    b->on_click().add_listener([self, handler] {
        if (game::settings_GUI* s = self.get()) (s->*handler)();
    });
    return b;
}

Image* sprite_image(const std::string& name, Transform* parent, Vec2 size, Vec2 pos,
                    std::shared_ptr<ImageData> sprite) {
    Image* img = shape(name, parent, size, pos, Color::white());
    // A white tint leaves the colours painted into the sprite unchanged.
    img->set_sprite(std::move(sprite));
    img->set_preserve_aspect(true);
    return img;
}

// One face of a switch: a pill with its knob at the side it points to and the state written on the other.
GameObject* switch_face(const std::string& name, Transform* parent, bool on) {
    // The corner radius is half the height, so the ends are fully round. The knob at 34 from the
    // centre keeps a margin of 6 to the pill's end, the same as above and below it.
    Image* pill =
        shape(name, parent, {124, 56}, {0, 0}, on ? ui::kGreen : kSwitchOff, Image::Shape::RoundedRect, 28);
    Transform* t = pill->transform();
    shape("knob", t, {44, 44}, {on ? 34.f : -34.f, 0}, kKnob, Image::Shape::Circle);
    label("state", t, {70, 40}, {on ? -20.f : 20.f, 1}, on ? "ON" : "OFF", 22, Color::white(), true,
          TextAnchor::MiddleCenter, kOneLine);
    return pill->game_object();
}

// A card with the switch's icon, its name and the switch widget; the whole card flips the switch.
struct SwitchRow {
    // Both pointers refer to parts of the template being built; build_settings_gui copies them
    // into the popup's fields.
    Image* icon = nullptr;
    game::btn_switch* widget = nullptr;
};
// `name` is the stem of the object names: "sound" gives sound_btn, soundImage and sound_switch.
// `x` is the card's centre; at -196 and 196 the cards, 372 wide, leave 20 between them.
SwitchRow switch_row(const std::string& name, Transform* panel, float x, const std::string& caption,
                     const engine::Ref<game::settings_GUI>& self, void (game::settings_GUI::*handler)()) {
    GameObject* card = placed(name + "_btn", panel, kCentre, {372, 112}, {x, 118});
    Image* bg = add_image(card, ui::kInset, Image::Shape::RoundedRect, true);
    bg->set_corner_radius(24);
    popup_button(card, bg, self, handler);
    SwitchRow row;
    // The icon starts without a sprite, because which one fits depends on the setting; the popup
    // is given the image and both sprites.
    row.icon = sprite_image(name + "Image", card->transform(), {72, 72}, {-134, 0}, nullptr);
    label("caption", card->transform(), {140, 50}, {-30, 0}, caption, 30, ui::kTextLight, true,
          TextAnchor::MiddleCenter, kOneLine);
    GameObject* sw = placed(name + "_switch", card->transform(), kCentre, {124, 56}, {106, 0});
    row.widget = sw->add_component<game::btn_switch>();
    // Both faces lie at the same place, so just one of them should be active at a time. The widget
    // holds both for that choice.
    row.widget->btn_on = switch_face("on", sw->transform(), true);
    row.widget->btn_off = switch_face("off", sw->transform(), false);
    return row;
}

// Tiles are 178 wide and their centres 198 apart, from -297 to 297, so neighbours are 20 apart.
void task_button(const std::string& name, Transform* panel, float x, Color c,
                 std::shared_ptr<ImageData> picture, const std::string& caption,
                 const engine::Ref<game::settings_GUI>& self, void (game::settings_GUI::*handler)()) {
    GameObject* g = placed(name, panel, kCentre, {178, 136}, {x, -54});
    Image* bg = add_image(g, c, Image::Shape::RoundedRect, true);
    bg->set_corner_radius(22);
    popup_button(g, bg, self, handler);
    // A lighter band along the top edge gives the tile some depth.
    shape("shine", g->transform(), {162, 10}, {0, 56}, Color{1, 1, 1, 0.16f}, Image::Shape::RoundedRect, 5);
    sprite_image("icon", g->transform(), {66, 66}, {0, 18}, std::move(picture));
    label("caption", g->transform(), {170, 36}, {0, -42}, caption, 21, Color::white(), true,
          TextAnchor::MiddleCenter, kOneLine);
}

// A wide button; its caption sits `caption_x` right of the centre, leaving room for an icon on its left.
engine::Button* wide_button(const std::string& name, Transform* panel, float x, Color c,
                            const std::string& caption, float caption_x,
                            const engine::Ref<game::settings_GUI>& self,
                            void (game::settings_GUI::*handler)()) {
    // The press feedback comes from ui::button's own options here, so popup_button is not used and
    // the handler is connected the same way by hand.
    return ui::button(name, panel, {330, 76}, {x, -196}, caption,
                      {.face = c, .font = 26, .caption_offset = {caption_x, 1}, .press = ui::Press::Click},
                      [self, handler] {
                          if (game::settings_GUI* s = self.get()) (s->*handler)();
                      });
}

GameObject* build_settings_gui() {
    GameObject* root = ui::ui_object("settings_GUI", nullptr);
    rect(root)->stretch();
    add_image(root, ui::kDim, Image::Shape::Rect, true);  // takes the clicks meant for what lies below
    root->add_component<game::back_android>();

    GameObject* panel = placed("panel", root->transform(), kCentre, {840, 560}, {0, 0});
    add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect)->set_corner_radius(30);
    Transform* p = panel->transform();
    // The face is 4 smaller than the panel on each side and its corner radius is 4 less, which
    // keeps the visible edge equally thick round the corners.
    shape("face", p, {832, 552}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 26);
    label("title", p, {600, 60}, {0, 228}, "SETTINGS", 44, ui::kTitle, true, TextAnchor::MiddleCenter,
          kOneLine);

    // Added before any control is built, since the handle below is made from it and every handler
    // goes through that handle.
    auto* popup = root->add_component<game::settings_GUI>();
    popup->panel = panel;
    // The handle is pointed at each copy's own popup when the template is copied.
    const engine::Ref<game::settings_GUI> self(popup);

    const SwitchRow sound = switch_row("sound", p, -196, "SOUND", self, &game::settings_GUI::ToggleSound);
    const SwitchRow music = switch_row("music", p, 196, "MUSIC", self, &game::settings_GUI::ToggleMusic);
    popup->soundImage = sound.icon;
    popup->musicImage = music.icon;
    popup->sound_switch = sound.widget;
    popup->music_switch = music.widget;
    popup->soundOn = sound_on_sprite();
    popup->soundOff = sound_off_sprite();
    popup->musicOn = music_on_sprite();
    popup->musicOff = music_off_sprite();

    // The social tasks, under a caption with a rule either side.
    label("tasks_caption", p, {300, 34}, {0, 40}, "FREE COINS", 22, ui::kTextDim, true,
          TextAnchor::MiddleCenter, kOneLine);
    shape("rule_left", p, {250, 3}, {-255, 40}, Color{1, 1, 1, 0.18f});
    shape("rule_right", p, {250, 3}, {255, 40}, Color{1, 1, 1, 0.18f});
    task_button("rate_btn", p, -297, ui::kOrange, star_sprite(), "RATE US", self, &game::settings_GUI::rate);
    // task_button returns nothing, so the tile is found again by its name; renaming it in one
    // place alone would silently drop the badge.
    if (Transform* rate = p->find("rate_btn")) add_badge(rate->game_object(), game::badge_type::RATE);
    task_button("more_game_btn", p, -99, ui::kPurple, grid_sprite(), "MORE GAMES", self,
                &game::settings_GUI::more_game);
    task_button("youtube_btn", p, 99, ui::kRed, video_sprite(), "VIDEOS", self, &game::settings_GUI::youtube);
    task_button("fb_btn", p, 297, ui::kBlue, heart_sprite(), "LIKE PAGE", self, &game::settings_GUI::fb);

    engine::Button* help =
        wide_button("help_btn", p, -184, ui::kBlue, "HELP", 30, self, &game::settings_GUI::help);
    // The disc is a child of the button at -42, and the caption is moved 30 to the right to make
    // room for it.
    shape("badge", help->transform(), {46, 46}, {-42, 0}, Color::white(), Image::Shape::Circle);
    label("mark", help->transform(), {46, 46}, {-42, 1}, "?", 30, ui::kBlue, true, TextAnchor::MiddleCenter,
          kOneLine)
        ->clear_effects();
    // The caption moves by 22 only, as the icon sits far left at -138, just inside the button's
    // edge at -165.
    engine::Button* reset = wide_button("reset_btn", p, 184, kReset, "RESET PROGRESS", 22, self,
                                        &game::settings_GUI::resetProgress);
    sprite_image("icon", reset->transform(), {42, 42}, {-138, 0}, reset_sprite());

    // The social network's login, in the free corner left of the title; its caption shows the state.
    engine::Button* login = ui::button("login_btn", p, {170, 52}, {-318, 228}, "LOG IN",
                                       {.face = ui::kBlue, .font = 20, .press = ui::Press::Click}, [self] {
                                           if (game::settings_GUI* s = self.get()) s->login();
                                       });
    // Replaces the usual disabled look with a pale green tint, used while the popup has the button
    // switched off.
    login->set_disabled_color(Color{0.55f, 0.8f, 0.6f, 1.f});
    popup->login_btn = login;
    // The popup gets the label as well as the button, so that it can change the caption without
    // searching for it.
    popup->login_txt = ui::button_label(login);

    engine::Button* close = ui::close_button(p, ui::Press::Click);
    ui::close_on_click(close, popup);
    return root;
}

}  // namespace

void register_settings_template() { register_prefab(game::settings_GUI::kTemplatePath, build_settings_gui); }

}  // namespace content
