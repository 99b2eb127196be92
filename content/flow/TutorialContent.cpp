#include "content/flow/TutorialContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/common/IconArt.h"
#include "content/common/Outlines.h"
#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/flow/HomeArt.h"
#include "content/race/VehicleTable.h"
#include "content/ui/RewardKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/first_bonus_GUI.h"
#include "game/flow/help_GUI.h"
#include "game/flow/tutorial_GUI.h"
#include "game/ui/back_android.h"
#include "game/ui/button_helper.h"

namespace content {

namespace {

using namespace ui::builder_names;
using engine::ImageData;

const Color kGas = ui::kGreen;
const Color kBrake = ui::kRed;
const Color kNext = ui::kOrange;
const Color kHelp = ui::kBlue;
const Color kPedalFrame = Color::rgb(20, 22, 26, 235);
const Color kMetal = Color::rgb(88, 94, 106);
const Color kMetalLight = Color::rgb(146, 152, 164);
const Color kStageRim = Color::rgb(12, 14, 20);
const Color kChip = Color::rgb(12, 14, 20, 190);
// The pictures' landscape.
const Color kSkyHigh = Color::rgb(98, 168, 230);
const Color kSkyLow = Color::rgb(184, 222, 246);
const Color kSun = Color::rgb(255, 236, 150);
const Color kCloud = Color::rgb(255, 255, 255, 220);
const Color kHillFar = Color::rgb(132, 182, 120);
const Color kGrass = Color::rgb(92, 160, 64);
const Color kDirt = Color::rgb(122, 88, 56);
const Color kGlow = Color::rgb(255, 214, 90, 80);

const ui::TextLook kOneLine{false};

// The landscape pictures, in pixels of the stage they fill.
constexpr int kStageW = 700;
constexpr int kStageH = 320;

// ---- pictures ----

// Sky, sun, clouds and a far range of hills: the backdrop of every step.
void paint_backdrop(engine::Painter& r) {
    const int bands = 12;
    for (int i = 0; i < bands; ++i) {
        const float y = static_cast<float>(kStageH) * static_cast<float>(i) / bands;
        r.fill_rect({0, y, static_cast<float>(kStageW), static_cast<float>(kStageH) / bands + 1},
                    Color::lerp(kSkyHigh, kSkyLow, static_cast<float>(i) / (bands - 1)));
    }
    r.fill_circle({604, 62}, 50, ui::faded(kSun, 0.3f));
    r.fill_circle({604, 62}, 34, kSun);
    for (Vec2 c : {Vec2{140, 60}, Vec2{420, 44}}) {
        r.fill_circle({c.x - 26, c.y + 6}, 18, kCloud);
        r.fill_circle({c.x, c.y - 4}, 24, kCloud);
        r.fill_circle({c.x + 28, c.y + 6}, 17, kCloud);
        r.fill_polygon(outline::rounded_box({c.x + 1, c.y + 14}, 90, 20, 10), kCloud);
    }
    std::vector<Vec2> hills{{0, static_cast<float>(kStageH)}};
    for (int x = 0; x <= kStageW; x += 10) {
        const float fx = static_cast<float>(x);
        hills.push_back({fx, 196 - 26 * std::sin(fx * 0.011f) - 12 * std::sin(fx * 0.031f + 1)});
    }
    hills.push_back({static_cast<float>(kStageW), static_cast<float>(kStageH)});
    r.fill_polygon(hills, kHillFar);
}

// Ground along a top edge: grass with the dirt below it.
void paint_ground(engine::Painter& r, const std::vector<Vec2>& top) {
    std::vector<Vec2> grass = top;
    grass.push_back({top.back().x, static_cast<float>(kStageH) + 20});
    grass.push_back({top.front().x, static_cast<float>(kStageH) + 20});
    r.fill_polygon(grass, kGrass);
    std::vector<Vec2> dirt;
    for (Vec2 p : grass) dirt.push_back({p.x, p.y + 12});
    r.fill_polygon(dirt, kDirt);
}

// Step 1: flat ground to drive on.
std::shared_ptr<ImageData> flat_scene() {
    static std::shared_ptr<ImageData> made;
    if (made) return made;
    engine::PictureCanvas canvas(kStageW, kStageH);
    paint_backdrop(canvas.painter());
    paint_ground(canvas.painter(), {{-10, 262}, {kStageW + 10, 262}});
    return made = canvas.image();
}

// Steps 2 and 3: a jump off a crest on the left, the landing slope on the right, the vehicle between.
std::shared_ptr<ImageData> air_scene() {
    static std::shared_ptr<ImageData> made;
    if (made) return made;
    engine::PictureCanvas canvas(kStageW, kStageH);
    engine::Painter& r = canvas.painter();
    paint_backdrop(r);
    paint_ground(r, {{-10, 262}, {80, 250}, {150, 222}, {176, 214}, {196, 222}, {214, 330}});
    paint_ground(r, {{470, 330}, {520, 292}, {590, 276}, {660, 270}, {kStageW + 10, 268}});
    return made = canvas.image();
}

// A curved arrow round the vehicle's nose: anticlockwise (nose up) or clockwise (nose down).
std::shared_ptr<ImageData> turn_arrow(bool anticlockwise, Color c) {
    const float deg = 3.14159265f / 180.f;
    const Vec2 centre{128, 128};
    const float inner = 104, outer = 118, mid = (inner + outer) / 2;
    const float from = -34, to = 34;
    // The head sits at the end the turn runs towards and points along the circle.
    const float end = (anticlockwise ? to : from) * deg;
    const Vec2 base{centre.x + mid * std::cos(end), centre.y - mid * std::sin(end)};
    const Vec2 along =
        anticlockwise ? Vec2{-std::sin(end), -std::cos(end)} : Vec2{std::sin(end), std::cos(end)};
    const Vec2 out{std::cos(end), -std::sin(end)};
    auto at = [&](float a, float b) {
        return Vec2{base.x + along.x * a + out.x * b, base.y + along.y * a + out.y * b};
    };
    return icon::paint(256, {icon::arc(centre, inner, outer, from, to, c),
                             icon::polygon({at(30, 0), at(-2, 22), at(-2, -22)}, c)});
}

// A straight arrow pointing right (or left), for driving on the ground.
std::shared_ptr<ImageData> drive_arrow(bool right, Color c) {
    const float s = right ? 1.f : -1.f;
    auto x = [&](float v) { return 64 + s * (v - 64); };
    return icon::paint(
        128, {icon::polygon(
                 {{x(14), 52}, {x(74), 52}, {x(74), 30}, {x(116), 64}, {x(74), 98}, {x(74), 76}, {x(14), 76}},
                 c)});
}

// The anticlockwise refresh mark of the replay control.
std::shared_ptr<ImageData> again_sprite() {
    return icon::paint(96, {icon::arc({48, 50}, 21, 33, 110, 400, Color::white()),
                            icon::polygon({{48, 2}, {66, 23}, {43, 33}}, Color::white())});
}

// ---- widgets ----

// The popups' caption buttons: a face in `face` with the press feedback of the game's buttons.
ui::ButtonStyle look(Color face, int font) { return {.face = face, .font = font, .press = ui::Press::Click}; }

// Runs `handler` on the copy of the popup the button belongs to. The handle is pointed at each copy's own
// popup when the template is copied.
template <class Popup, class Handler>
engine::Button* bind(engine::Button* b, const engine::Ref<Popup>& self, Handler handler) {
    b->on_click().add_listener([self, handler] {
        if (Popup* p = self.get()) (p->*handler)();
    });
    return b;
}

// The dimmed screen and a framed panel with its title; the panel pops in when the popup shows.
struct Shell {
    GameObject* root;
    GameObject* panel;
};
Shell popup_shell(const std::string& name, Vec2 size, const std::string& title) {
    GameObject* root = ui::ui_object(name, nullptr);
    rect(root)->stretch();
    add_image(root, ui::kDim, Image::Shape::Rect, true);  // takes the clicks meant for what lies below
    GameObject* panel = placed("panel", root, kCentre, size, {0, 0});
    add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect)->set_corner_radius(30);
    shape("face", panel, {size.x - 8, size.y - 8}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 26);
    label("title", panel, {size.x - 200, 60}, {0, size.y / 2 - 46}, title, 44, ui::kTitle, true,
          TextAnchor::MiddleCenter, kOneLine);
    return {root, panel};
}

Image* picture(const std::string& name, ui::Parent parent, Vec2 size, Vec2 pos,
               std::shared_ptr<ImageData> s) {
    Image* img = shape(name, parent, size, pos, Color::white());
    img->set_sprite(std::move(s));
    img->set_preserve_aspect(true);
    return img;
}

// A pedal like the race's: a dark frame, a metal plate with ridges and its name in its colour. The whole
// pedal takes the press.
engine::Button* pedal(const std::string& name, Transform* parent, Vec2 size, Vec2 pos,
                      const std::string& caption, Color accent, int ridges) {
    GameObject* g = placed(name, parent, kCentre, size, pos);
    Image* frame = add_image(g, kPedalFrame, Image::Shape::RoundedRect, true);
    frame->set_corner_radius(22);
    auto* b = g->add_component<engine::Button>();
    b->set_target_graphic(frame);
    // Held, it sinks and darkens as the race's pedals do.
    auto* press = g->add_component<game::button_helper>();
    press->zoom_rate = 0.9f;
    press->darken_when_pressed = true;
    const Vec2 plate{size.x - 12, size.y - 12};
    shape("plate", g, plate, {0, 0}, kMetal, Image::Shape::RoundedRect, 18);
    shape("rim", g, plate, {0, 0}, ui::faded(accent, 0.4f), Image::Shape::RoundedRect, 18);
    shape("inner", g, {plate.x - 8, plate.y - 8}, {0, 0}, kMetal, Image::Shape::RoundedRect, 15);
    const float bottom = -size.y / 2 + 22, top = size.y / 2 - 52;
    const float step = (top - bottom) / static_cast<float>(ridges);
    for (int i = 0; i < ridges; ++i)
        shape("ridge_" + std::to_string(i), g, {size.x - 44, 9},
              {0, bottom + step * (static_cast<float>(i) + 0.5f)}, kMetalLight, Image::Shape::RoundedRect,
              4.5f);
    label("label", g, {size.x - 16, 36}, {0, size.y / 2 - 30}, caption, 24, accent, true,
          TextAnchor::MiddleCenter, kOneLine);
    return b;
}

// A soft plate behind a pedal that the step is about.
void pedal_glow(Transform* group, Vec2 pedal_size, Vec2 pos, Color accent) {
    shape("glow_outer", group, {pedal_size.x + 44, pedal_size.y + 44}, pos, ui::faded(accent, 0.18f),
          Image::Shape::RoundedRect, 36);
    shape("glow", group, {pedal_size.x + 22, pedal_size.y + 22}, pos, ui::faded(accent, 0.45f),
          Image::Shape::RoundedRect, 30);
}

// A small dark tag with a word in it, laid over a picture.
void chip(const std::string& name, Transform* parent, Vec2 pos, float width, const std::string& text,
          Color c) {
    GameObject* g = placed(name, parent, kCentre, {width, 40}, pos);
    add_image(g, kChip, Image::Shape::RoundedRect)->set_corner_radius(20);
    label("text", g, {width - 12, 36}, {0, 1}, text, 22, c, true, TextAnchor::MiddleCenter, kOneLine);
}

// ---- the tutorial ----

constexpr Vec2 kPanelSize{1120, 660};
constexpr Vec2 kStagePos{0, 62};
constexpr Vec2 kCarSize{260, 143};
constexpr Vec2 kBrakeSize{150, 134};
constexpr Vec2 kGasSize{130, 190};
constexpr Vec2 kBrakePos{-440, -222};
constexpr Vec2 kGasPos{450, -194};
constexpr float kTextRoom = 680;  // the width between the pedals' glows, under the stage
constexpr float kButtonsY = -262;

struct Step {
    GameObject* group;
    Transform* stage;  // where the step's pictures go, centred on the stage
};

// One step's group: its number, the stage picture and its two lines of text under the stage.
Step step_group(const std::string& name, Transform* panel, int number, std::shared_ptr<ImageData> scene,
                const std::string& caption, const std::string& hint) {
    GameObject* g = ui::ui_object(name, panel);
    rect(g)->stretch();
    Transform* t = g->transform();
    label("step_txt", t, {300, 30}, {0, 244}, "STEP " + std::to_string(number) + " OF 3", 22, ui::kTextDim,
          true, TextAnchor::MiddleCenter, kOneLine);
    GameObject* stage = placed("stage", t, kCentre, {kStageW, kStageH}, kStagePos);
    picture("scene", stage, {kStageW, kStageH}, {0, 0}, std::move(scene));
    // Both lines keep to the room between the two pedals and their glow.
    label("caption_txt", t, {kTextRoom, 44}, {0, -130}, caption, 30, ui::kTextLight, true,
          TextAnchor::MiddleCenter, kOneLine);
    label("hint_txt", t, {kTextRoom, 30}, {0, -172}, hint, 22, ui::kTextDim, false, TextAnchor::MiddleCenter,
          kOneLine);
    return {g, stage->transform()};
}

// The vehicle of the first race, centred at pos on a stage; on the ground it stands on its shadow.
GameObject* car(const std::string& name, Transform* stage, Vec2 pos, bool on_ground) {
    const auto& vehicles = vehicle_table();
    Image* img = picture(name, stage, kCarSize, pos, nullptr);
    if (!vehicles.empty()) show_vehicle_picture(img, vehicles[0], on_ground);
    return img->game_object();
}

// Speed streaks trailing a vehicle flying to the right.
void streaks(Transform* stage, Vec2 car_pos) {
    const float xs[] = {-170, -196, -160};
    const float ys[] = {22, 0, -22};
    for (int i = 0; i < 3; ++i)
        shape("streak_" + std::to_string(i), stage, {static_cast<float>(70 - i * 12), 7},
              {car_pos.x + xs[i], car_pos.y + ys[i]}, Color{1, 1, 1, 0.75f}, Image::Shape::RoundedRect, 3.5f);
}

GameObject* build_tutorial() {
    Shell shell = popup_shell("tutorial", kPanelSize, "HOW TO DRIVE");
    // It opens on the scene's own canvas, also when help replays it over the settings popup on the popup
    // root (sort order 20): sorting on its own above that root keeps it in front. Rewards fly above (30).
    auto* canvas = shell.root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(22);
    Transform* p = shell.panel->transform();
    auto* popup = shell.root->add_component<game::tutorial_GUI>();
    popup->panel = shell.panel;
    shell.root->add_component<game::back_android>();  // switched on by the tutorial with its close control
    const engine::Ref<game::tutorial_GUI> self(popup);
    using T = game::tutorial_GUI;

    GameObject* frame = placed("stage_frame", p, kCentre, {kStageW + 10, kStageH + 10}, kStagePos);
    add_image(frame, kStageRim, Image::Shape::RoundedRect)->set_corner_radius(8);

    // Step 1: the pedals.
    Step s1 = step_group("group_gas_brake", p, 1, flat_scene(), "Hold GAS to drive, BRAKE to slow down.",
                         "BRAKE also backs the vehicle up. Try both, then press NEXT.");
    const Vec2 on_ground{0, -32};
    car("car", s1.stage, on_ground, true);
    picture("gas_arrow", s1.stage, {96, 96}, {on_ground.x + 210, on_ground.y + 10}, drive_arrow(true, kGas));
    picture("brake_arrow", s1.stage, {96, 96}, {on_ground.x - 210, on_ground.y + 10},
            drive_arrow(false, kBrake));
    chip("gas_chip", s1.stage, {on_ground.x + 210, on_ground.y + 74}, 90, "GAS", kGas);
    chip("brake_chip", s1.stage, {on_ground.x - 210, on_ground.y + 74}, 110, "BRAKE", kBrake);
    pedal_glow(s1.group->transform(), kBrakeSize, kBrakePos, kBrake);
    pedal_glow(s1.group->transform(), kGasSize, kGasPos, kGas);
    bind(ui::button("next_btn", s1.group, {280, 68}, {0, kButtonsY}, "NEXT  \u25B6", look(kNext, 30)), self,
         &T::show_step_2)
        ->add_shortcut(engine::Key::Return);

    // Steps 2 and 3: the vehicle in the air, turned by gas or brake, with the replay and play controls.
    const Vec2 in_air{-10, 40};
    auto air_step = [&](const std::string& name, int number, bool gas) {
        Step s =
            step_group(name, p, number, air_scene(),
                       gas ? "In the air, GAS tips the nose UP." : "In the air, BRAKE tips the nose DOWN.",
                       gas ? "Too far and you flip over. Press BRAKE to see the other way."
                           : "Land on your wheels and keep the driver's head up!");
        chip("air_chip", s.stage, {-262, 128}, 150, "IN THE AIR", ui::kTextLight);
        streaks(s.stage, in_air);
        GameObject* vehicle = car("car", s.stage, in_air, false);
        const Color accent = gas ? kGas : kBrake;
        picture("turn_arrow", s.stage, {330, 330}, in_air, turn_arrow(gas, accent));
        chip("pedal_chip", s.stage, {in_air.x + 250, gas ? in_air.y + 10 : in_air.y - 60}, gas ? 90 : 110,
             gas ? "GAS" : "BRAKE", accent);
        pedal_glow(s.group->transform(), gas ? kGasSize : kBrakeSize, gas ? kGasPos : kBrakePos, accent);
        engine::Button* again = bind(ui::button("refresh_btn", s.group, {190, 64}, {-150, kButtonsY},
                                                "    AGAIN", look(ui::kPlain, 26)),
                                     self, &T::refresh);
        picture("icon", again->game_object(), {36, 36}, {-52, 0}, again_sprite());
        bind(ui::button("play_btn", s.group, {280, 68}, {110, kButtonsY}, "PLAY  \u25B6", look(kGas, 32)),
             self, &T::close_and_start_game)
            ->add_shortcut(engine::Key::Return);
        return std::pair{s.group, vehicle};
    };
    auto [gas_air, gas_car] = air_step("group_gas_air", 2, true);
    auto [brake_air, brake_car] = air_step("group_brake_air", 3, false);

    popup->group_gas_brake = s1.group;
    popup->group_gas_air = gas_air;
    popup->group_brake_air = brake_air;
    popup->car_for_gas_air = gas_car;
    popup->car_for_brake_air = brake_car;

    bind(pedal("brake_btn", p, kBrakeSize, kBrakePos, "BRAKE", kBrake, 4), self, &T::brake);
    bind(pedal("gas_btn", p, kGasSize, kGasPos, "GAS", kGas, 6), self, &T::gas);

    engine::Button* close = ui::close_button(p, ui::Press::Click);
    bind(close, self, &game::popup_core::close);
    popup->close_btn = close->game_object();
    return shell.root;
}

// ---- the welcome gift ----

// A wrapped present with rays behind it.
void gift_picture(Transform* parent, Vec2 pos, float s) {
    GameObject* root = placed("gift", parent, kCentre, {s * 1.8f, s * 1.8f}, pos);
    Transform* t = root->transform();
    std::vector<icon::Shape> rays;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.f * 3.14159265f / 180.f;
        const float b = a + 12.f * 3.14159265f / 180.f;
        rays.push_back(icon::polygon({{128, 128},
                                      {128 + 128 * std::cos(a), 128 - 128 * std::sin(a)},
                                      {128 + 128 * std::cos(b), 128 - 128 * std::sin(b)}},
                                     kGlow));
    }
    rays.push_back(icon::circle({128, 128}, 70, ui::faded(kGlow, 0.35f)));
    picture("rays", t, {s * 1.8f, s * 1.8f}, {0, 0}, icon::paint(256, rays));
    gift_box_picture(t, {0, 0}, s);
}

GameObject* build_first_bonus() {
    Shell shell = popup_shell("first_bonus_GUI", {720, 520}, "WELCOME GIFT");
    shell.root->add_component<game::back_android>();
    Transform* p = shell.panel->transform();
    auto* popup = shell.root->add_component<game::first_bonus_GUI>();
    popup->panel = shell.panel;
    const engine::Ref<game::first_bonus_GUI> self(popup);

    gift_picture(p, {0, 64}, 150);
    // Gold to the left of the present and coins to the right: what is inside.
    nugget_picture(p, "gold_icon", 64, {-196, 18});
    nugget_picture(p, "gold_icon_2", 50, {-150, -12});
    coin_picture(p, "coin_icon", 60, {194, 14});
    coin_picture(p, "coin_icon_2", 48, {150, -14});
    popup->reward_txt = label("reward_txt", p, {640, 50}, {0, -76}, "", 34, ui::kTitle, true,
                              TextAnchor::MiddleCenter, kOneLine);
    label("message_txt", p, {620, 32}, {0, -124}, "Thanks for playing! A gift to start your garage.", 22,
          ui::kTextDim, false, TextAnchor::MiddleCenter, kOneLine);
    bind(ui::button("get_btn", p, {280, 72}, {0, -196}, "TAKE", look(kGas, 34)), self,
         &game::first_bonus_GUI::get_bonus)
        ->add_shortcut(engine::Key::Return);
    bind(ui::close_button(p, ui::Press::Click), self, &game::popup_core::close);
    return shell.root;
}

// ---- help ----

// One line of help with a coloured mark in front of it.
void help_line(Transform* panel, float y, Color mark, const std::string& text) {
    shape("mark", panel, {18, 18}, {-312, y}, mark, Image::Shape::Circle);
    // From just after the mark to the panel's inner edge: the longest line fits.
    label("line", panel, {660, 40}, {42, y}, text, 24, ui::kTextLight, false, TextAnchor::MiddleLeft,
          kOneLine);
}

GameObject* build_help() {
    Shell shell = popup_shell("help_GUI", {760, 500}, "HELP");
    shell.root->add_component<game::back_android>();
    Transform* p = shell.panel->transform();
    auto* popup = shell.root->add_component<game::help_GUI>();
    popup->panel = shell.panel;
    const engine::Ref<game::help_GUI> self(popup);

    help_line(p, 132, kGas, "GAS (Right arrow or D) drives forward.");
    help_line(p, 84, kBrake, "BRAKE (Left arrow or A) slows down and backs up.");
    help_line(p, 36, ui::kTitle, "In the air, GAS tips the nose up, BRAKE tips it down.");
    help_line(p, -12, kHelp, "Reach the flags for stars; keep the driver's head up!");
    label("ask_txt", p, {620, 30}, {0, -80}, "Want to see it again?", 22, ui::kTextDim, false,
          TextAnchor::MiddleCenter, kOneLine);
    bind(ui::button("tutorial_btn", p, {340, 72}, {0, -150}, "PLAY TUTORIAL", look(kHelp, 30)), self,
         &game::help_GUI::tutorial_event)
        ->add_shortcut(engine::Key::Return);
    bind(ui::close_button(p, ui::Press::Click), self, &game::popup_core::close);
    return shell.root;
}

}  // namespace

void register_tutorial_templates() {
    register_prefab(game::tutorial_GUI::kTemplatePath, build_tutorial);
    register_prefab(game::first_bonus_GUI::kTemplatePath, build_first_bonus);
    register_prefab(game::help_GUI::kTemplatePath, build_help);
}

}  // namespace content
