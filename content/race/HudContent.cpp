#include "content/race/HudContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "content/ui/RewardKit.h"
#include "content/ui/ShopContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/pref_keys.h"
#include "game/race/GameManager.h"
#include "game/race/StartPoint.h"
#include "game/race/fly_txt.h"
#include "game/race/gauge.h"
#include "game/race/goal_remaining_obj.h"
#include "game/race/hud_pedal.h"
#include "game/race/hud_stack.h"
#include "game/race/pause_GUI.h"
#include "game/race/play_GUI.h"

namespace content {

namespace {

using namespace ui::builder_names;
// The meanings the HUD shares with every screen (text, gold best, red fuel, green gas) come from the kit.

// The HUD's own colours: dark glassy panels, dials of metal, grey for the last try.
const Color kPanel = Color::rgb(16, 20, 28, 200);
const Color kPanelSolid = Color::rgb(16, 20, 28);  // the plate of a popup over the race
const Color kPanelEdge = Color::rgb(255, 255, 255, 40);
const Color kDialFace = Color::rgb(22, 26, 34, 235);
const Color kDialScale = Color::rgb(210, 216, 226);
const Color kOutline = Color::rgb(10, 12, 18);
const Color kGrey = Color::rgb(176, 184, 196);
const Color kMetal = Color::rgb(46, 51, 60);
const Color kMetalLight = Color::rgb(86, 94, 108);

// HUD labels keep to one line and carry a dark outline.
const ui::TextLook kHudText{false, {engine::TextEffect::Kind::Outline, kOutline, {2, -2}}};

Image* rounded(GameObject* g, Color c, float radius, bool raycast = false) {
    Image* img = add_image(g, c, Image::Shape::RoundedRect, raycast);
    img->set_corner_radius(radius);
    return img;
}

Image* ring(GameObject* g, Color c, float thickness) {
    Image* img = add_image(g, c, Image::Shape::Ring);
    img->set_ring_thickness(thickness);
    return img;
}

// An arc of a ring: `amount` of a full turn, clockwise from the left.
Image* arc(GameObject* g, Color c, float thickness, float amount) {
    Image* img = ring(g, c, thickness);
    img->set_type(Image::Type::Filled);
    img->set_fill_method(Image::FillMethod::Radial360);
    img->set_fill_origin(Image::RadialLeft);
    img->set_fill_clockwise(true);
    img->set_fill_amount(amount);
    return img;
}

// A translucent panel with a faint light edge.
GameObject* panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot,
                  float radius) {
    GameObject* edge = placed(name, parent, anchor, size, pos, pivot);
    rounded(edge, kPanelEdge, radius);
    GameObject* face = ui_object("face", edge);
    rect(face)->stretch(2, 2, 2, 2);
    rounded(face, kPanel, radius - 2);
    return edge;
}

// ---- small vector icons ----

// A fuel can: red body, cap and a light handle hole, fitting a box of `size`.
void fuel_can(GameObject* parent, float size) {
    GameObject* body =
        placed("can_body", parent, {0.5f, 0.5f}, {size * 0.7f, size * 0.82f}, {0, -size * 0.08f});
    rounded(body, kRed, size * 0.12f);
    GameObject* cap =
        placed("can_cap", parent, {0.5f, 0.5f}, {size * 0.22f, size * 0.2f}, {size * 0.2f, size * 0.38f});
    rounded(cap, Color::rgb(200, 44, 40), size * 0.05f);
    GameObject* hole =
        placed("can_handle", body, {0.5f, 0.5f}, {size * 0.34f, size * 0.14f}, {-size * 0.06f, size * 0.22f});
    rounded(hole, Color::rgb(255, 190, 180), size * 0.06f);
    GameObject* stripe =
        placed("can_stripe", body, {0.5f, 0.5f}, {size * 0.5f, size * 0.08f}, {0, -size * 0.1f});
    rounded(stripe, Color::rgb(255, 230, 220), size * 0.04f);
}

// The progress bar's vehicle: one side view per vehicle under the marker, of which only the vehicle
// being raced shows. The HUD lives on from race to race, so each new race is looked at again: its start
// point makes the vehicle (falling back to the first for an index it does not hold), and until it has,
// the stored choice shows.
class raced_vehicle_marker : public engine::Component {
    ENGINE_COMPONENT(raced_vehicle_marker)
public:
    std::vector<Ref<GameObject>> pictures;  // garage order

    void update() override {
        game::GameManager* race = game::GameManager::Instance.get();
        if (!race || race == shown_for_.get()) return;
        GameObject* start_object = race->startPoint.get();
        auto* start_point = start_object ? start_object->get_component<game::StartPoint>() : nullptr;
        if (start_point && start_point->car) {
            show(start_point->car_index);
            shown_for_ = race;
        } else {
            show(game::prefs::get(game::prefs::selected_car));
        }
    }

private:
    void show(int vehicle) {
        if (vehicle < 0 || vehicle >= static_cast<int>(pictures.size())) vehicle = 0;
        for (size_t i = 0; i < pictures.size(); ++i)
            if (GameObject* g = pictures[i].get()) g->set_active(static_cast<int>(i) == vehicle);
    }
    Ref<game::GameManager> shown_for_;
};

void vehicle_marker(GameObject* marker) {
    constexpr float kWidth = 46, kHeight = 30;  // drawn at twice the size, for the bar's scale
    auto* chooser = marker->add_component<raced_vehicle_marker>();
    const auto& vehicles = vehicle_table();
    for (size_t i = 0; i < vehicles.size(); ++i) {
        GameObject* g =
            placed("vehicle_" + std::to_string(i), marker, {0.5f, 0.5f}, {kWidth, kHeight}, {0, 0});
        Image* picture = add_image(g, Color::white());
        picture->set_sprite(
            vehicle_side_view(vehicles[i], static_cast<int>(kWidth * 2), static_cast<int>(kHeight * 2)));
        g->set_active(i == 0);
        chooser->pictures.emplace_back(g);
    }
}

// A map pin over the bar: a round head with a stem down to the bar (the marker's origin is at the tip).
GameObject* pin(const std::string& name, GameObject* bar, Color c, const std::string& glyph) {
    GameObject* marker = placed(name, bar, {0, 0.5f}, {1, 1}, {0, 21});
    GameObject* stem = placed("stem", marker, {0.5f, 0.5f}, {2.5f, 16}, {0, -8});
    add_image(stem, c);
    GameObject* head = placed("head", marker, {0.5f, 0.5f}, {18, 18}, {0, 4});
    add_image(head, c, Image::Shape::Circle);
    GameObject* mark = placed("glyph", head, {0.5f, 0.5f}, {18, 18}, {0, 0});
    auto* t = add_text(mark, glyph, 11, Color::rgb(20, 20, 24), true, TextAnchor::MiddleCenter, kHudText);
    t->clear_effects();
    return marker;
}

// ---- gauges ----

// A half dial over the top: 0 at the left, 1 at the right, half a turn clockwise; the needle points left
// at rotation 0 and turns clockwise as the value grows.
game::gauge* make_gauge(const std::string& name, GameObject* parent, Vec2 pos, float r,
                        const std::string& label, bool fuel, GameObject** centre_icon) {
    GameObject* root = placed(name, parent, {0, 1}, {2 * r, 2 * r}, pos);
    GameObject* face = placed("face", root, {0.5f, 0.5f}, {2 * r, 2 * r}, {0, 0});
    add_image(face, kDialFace, Image::Shape::Circle);
    GameObject* rim = placed("rim", root, {0.5f, 0.5f}, {2 * r, 2 * r}, {0, 0});
    ring(rim, kMetalLight, 4);

    const float band = r * 0.13f;
    GameObject* scale = placed("scale", root, {0.5f, 0.5f}, {2 * r - 16, 2 * r - 16}, {0, 0});
    arc(scale, fuel ? kGreen : kDialScale, band, 0.5f);
    // The warning zone: the high revolutions of the speed dial, the empty end of the fuel dial.
    GameObject* zone = placed("zone", root, {0.5f, 0.5f}, {2 * r - 16, 2 * r - 16}, {0, 0});
    arc(zone, kRed, band, 0.1f);
    if (!fuel) zone->transform()->set_local_rotation(-144.f);

    for (int k = 0; k <= 10; ++k) {
        GameObject* spoke = placed("tick_" + std::to_string(k), root, {0.5f, 0.5f}, {2, 2}, {0, 0});
        spoke->transform()->set_local_rotation(-18.f * static_cast<float>(k));
        const bool major = k % 5 == 0;
        const float len = major ? r * 0.2f : r * 0.11f;
        GameObject* mark = placed("mark", spoke, {0.5f, 0.5f}, {len, major ? 4.f : 2.5f},
                                  {-(r - 8 - band - 4), 0}, {0, 0.5f});
        add_image(mark, kTextLight);
    }
    if (fuel) {
        // Under the dial's horizon: the ticks and the needle sweep only the upper half.
        GameObject* e = placed("E", root, {0.5f, 0.5f}, {24, 20}, {-r * 0.6f, -r * 0.2f});
        add_text(e, "E", static_cast<int>(r * 0.24f), kRed, true, TextAnchor::MiddleCenter, kHudText);
        GameObject* f = placed("F", root, {0.5f, 0.5f}, {24, 20}, {r * 0.6f, -r * 0.2f});
        add_text(f, "F", static_cast<int>(r * 0.24f), kGreen, true, TextAnchor::MiddleCenter, kHudText);
    }

    GameObject* caption = placed("label", root, {0.5f, 0.5f}, {2 * r, 24}, {0, -r * 0.58f});
    add_text(caption, label, static_cast<int>(r * 0.2f), kTextDim, true, TextAnchor::MiddleCenter, kHudText);

    GameObject* icon = placed(fuel ? "fuel_icon" : "speed_icon", root, {0.5f, 0.5f}, {r * 0.42f, r * 0.42f},
                              {0, -r * 0.28f});
    if (fuel) fuel_can(icon, r * 0.36f);
    if (centre_icon) *centre_icon = icon;

    // The needle last but the hub, so it draws over the dial: a tapered bar from the centre to the left.
    GameObject* needle = placed("needle", root, {0.5f, 0.5f}, {2, 2}, {0, 0});
    GameObject* shaft = placed("shaft", needle, {0.5f, 0.5f}, {r - 14, 7}, {0, 0}, {1, 0.5f});
    rounded(shaft, kOrange, 3.5f);
    GameObject* tip = placed("tip", needle, {0.5f, 0.5f}, {r * 0.45f, 3}, {-(r - 14) + 2, 0}, {0, 0.5f});
    add_image(tip, Color::rgb(255, 230, 200));
    GameObject* hub = placed("hub", root, {0.5f, 0.5f}, {r * 0.24f, r * 0.24f}, {0, 0});
    add_image(hub, kMetalLight, Image::Shape::Circle);
    GameObject* cap = placed("cap", hub, {0.5f, 0.5f}, {r * 0.12f, r * 0.12f}, {0, 0});
    add_image(cap, kOrange, Image::Shape::Circle);

    return root->add_component<game::gauge>();
}

// ---- pedals ----

GameObject* make_pedal(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos,
                       Vec2 pivot, const std::string& label, Color accent, int ridges) {
    GameObject* pedal = placed(name, parent, anchor, size, pos, pivot);
    rounded(pedal, Color::rgb(20, 22, 26, 230), 22, /*raycast=*/true);  // the whole pedal takes the press
    GameObject* plate = ui_object("plate", pedal);
    rect(plate)->stretch(6, 6, 6, 6);
    rounded(plate, kMetal, 18, true);
    GameObject* rim = ui_object("rim", plate);
    rect(rim)->stretch(0, 0, 0, 0);
    Image* rim_img = rounded(rim, accent, 18);
    rim_img->set_color({accent.r, accent.g, accent.b, 0.35f});
    GameObject* inner = ui_object("inner", plate);
    rect(inner)->stretch(4, 4, 4, 4);
    rounded(inner, kMetal, 15, true);

    const float top = size.y - 12 - 44;  // space under the label
    const float step = (top - 18) / static_cast<float>(ridges);
    for (int i = 0; i < ridges; ++i) {
        GameObject* ridge = placed("ridge_" + std::to_string(i), inner, {0.5f, 0}, {size.x - 44, 9},
                                   {0, 18 + step * (static_cast<float>(i) + 0.5f)});
        rounded(ridge, kMetalLight, 4.5f, true);
    }
    GameObject* caption = placed("label", inner, {0.5f, 1}, {size.x - 20, 40}, {0, -6}, {0.5f, 1});
    add_text(caption, label, 26, accent, true, TextAnchor::MiddleCenter, kHudText);
    return pedal;
}

void bind_pedal(GameObject* pedal, game::play_GUI* hud, bool gas) {
    auto* h = pedal->add_component<game::hud_pedal>();
    h->axis_sign = gas ? 1.f : -1.f;
    Ref<game::play_GUI> self(hud);
    if (gas) {
        h->on_down().add_listener([self] {
            if (auto* g = self.get()) g->Gas();
        });
    } else {
        h->on_down().add_listener([self] {
            if (auto* g = self.get()) g->Brake();
        });
    }
    h->on_up().add_listener([self] {
        if (auto* g = self.get()) g->ReleaseGasBrake();
    });
}

// ---- the HUD ----

void build_top_left(GameObject* root, game::play_GUI* hud) {
    // Pause: a round button with two bars.
    GameObject* pause = placed("pause_btn", root, {0, 1}, {64, 64}, {16, -16}, {0, 1});
    add_image(pause, Color::rgb(16, 20, 28, 210), Image::Shape::Circle, true);
    GameObject* pause_rim = placed("rim", pause, {0.5f, 0.5f}, {64, 64}, {0, 0});
    ring(pause_rim, kPanelEdge, 3);
    for (int i = 0; i < 2; ++i) {
        GameObject* bar =
            placed(i == 0 ? "bar_left" : "bar_right", pause, {0.5f, 0.5f}, {9, 28}, {i == 0 ? -8.f : 8.f, 0});
        rounded(bar, kTextLight, 3);
    }
    auto* pause_button = pause->add_component<engine::Button>();
    pause_button->set_transition(engine::Selectable::Transition::Scale);
    pause_button->add_shortcut(engine::Key::Escape);
    Ref<game::play_GUI> self(hud);
    pause_button->on_click().add_listener([self] {
        if (auto* g = self.get()) g->pause();
    });

    // The two dials on one panel.
    panel("gauges_panel", root, {0, 1}, {300, 160}, {92, -10}, {0, 1}, 24);
    GameObject* fuel_icon = nullptr;
    hud->gauge_speed = make_gauge("gauge_speed", root, {180, -92}, 76, "SPEED", false, nullptr);
    hud->gauge_fuel = make_gauge("gauge_fuel", root, {326, -86}, 58, "FUEL", true, &fuel_icon);
    hud->fuel_icon = fuel_icon;
}

void build_top_centre(GameObject* root, game::play_GUI* hud) {
    GameObject* distance = placed("distance_txt", root, {0.5f, 1}, {320, 62}, {0, -12}, {0.5f, 1});
    auto* d = add_text(distance, "0m", 50, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    d->clear_effects();
    d->add_outline(kOutline, {3, -3});
    d->add_shadow(Color::rgb(0, 0, 0), {2, -4});
    hud->distance_txt = d;

    // The progress bar: 327 units long in its own space, shown 1.3 times larger. The markers are its
    // children, placed by their local x along it (the race manager moves them).
    GameObject* bar = placed("progressbar", root, {0.5f, 1}, {game::play_GUI::kProgressLength, 12},
                             {-game::play_GUI::kProgressLength * 0.65f, -108}, {0, 0.5f});
    bar->transform()->set_local_scale({1.3f, 1.3f, 1});
    GameObject* track =
        placed("track", bar, {0, 0.5f}, {game::play_GUI::kProgressLength + 6, 18}, {-3, 0}, {0, 0.5f});
    rounded(track, Color::rgb(10, 12, 18, 220), 9);
    GameObject* fill =
        placed("fill", bar, {0, 0.5f}, {game::play_GUI::kProgressLength, 10}, {0, 0}, {0, 0.5f});
    Image* fill_img = rounded(fill, kGreen, 5);
    fill_img->set_type(Image::Type::Filled);
    fill_img->set_fill_method(Image::FillMethod::Horizontal);
    fill_img->set_fill_origin(Image::Left);
    fill_img->set_fill_amount(0);
    hud->progressbarImage = fill_img;
    // The target flag at the end of the bar.
    GameObject* flag = placed("finish_mark", bar, {0, 0.5f}, {1, 1}, {game::play_GUI::kProgressLength, 0});
    GameObject* pole = placed("pole", flag, {0.5f, 0.5f}, {2.5f, 30}, {0, 8});
    add_image(pole, kTextLight);
    GameObject* cloth = placed("cloth", flag, {0.5f, 0.5f}, {14, 10}, {8, 18});
    rounded(cloth, kGreen, 2);

    hud->lastTryProgressbar = pin("lastTryProgressbar", bar, kGrey, "L")->transform();
    hud->highscoreProgressbar =
        pin("highscoreProgressbar", bar, kGold, "\xE2\x98\x85")->transform();  // a star
    hud->fuelProgressbar = pin("fuelProgressbar", bar, kRed, "F")->transform();
    GameObject* car = placed("carProgressbar", bar, {0, 0.5f}, {34, 24}, {0, -40});
    // The pointer up to the bar, drawn under the vehicle's picture.
    GameObject* pointer = placed("pointer", car, {0.5f, 0.5f}, {2, 14}, {0, 21});
    add_image(pointer, kOrange);
    vehicle_marker(car);
    hud->carProgressbar = car->transform();
}

void build_goal_list(GameObject* root, game::play_GUI* hud) {
    GameObject* goals = panel("goals", root, {1, 1}, {196, 150}, {-16, -84}, {1, 1}, 16);
    auto* stack = goals->add_component<game::hud_stack>();
    stack->background = goals->transform()->find("face")->game_object();
    rect(stack->background.get())->stretch(2, 2, 2, 2);
    struct Row {
        const char* name;
        const char* caption;
        Color colour;
    } rows[] = {{"Finish", "FINISH", kGreen},
                {"HighScore", "BEST", kGold},
                {"LastTry", "LAST", kGrey},
                {"Fuel", "FUEL", kRed}};
    float y = -12;
    for (const Row& row : rows) {
        GameObject* g = placed(row.name, goals, {0, 1}, {180, 30}, {8, y}, {0, 1});
        GameObject* dot = placed("dot", g, {0, 0.5f}, {14, 14}, {10, 0});
        add_image(dot, row.colour, Image::Shape::Circle);
        GameObject* caption = placed("caption", g, {0, 0.5f}, {70, 28}, {24, 0}, {0, 0.5f});
        add_text(caption, row.caption, 18, kTextDim, true, TextAnchor::MiddleLeft, kHudText);
        GameObject* value = placed("DistanceText", g, {1, 0.5f}, {96, 28}, {-6, 0}, {1, 0.5f});
        add_text(value, "0m", 22, kTextLight, true, TextAnchor::MiddleRight, kHudText);
        y -= 33;
    }
    hud->goals = goals->transform();
}

void build_counters(GameObject* root, game::play_GUI* hud) {
    RunCounters c = build_run_counters(root->transform());
    rect(c.root)->place({1, 1}, {400, 56}, {-12, -14}, {1, 1});
    hud->icon_coin = c.icon_coin;
    hud->coin_txt = c.coin_txt;
    hud->icon_exp = c.icon_exp;
    hud->exp_txt = c.exp_txt;
}

// Eight rays around a centre: the burst behind the big notices.
void rays(GameObject* parent, Color c, float length) {
    for (int i = 0; i < 8; ++i) {
        GameObject* spoke = placed("ray_" + std::to_string(i), parent, {0.5f, 0.5f}, {2, 2}, {0, 0});
        spoke->transform()->set_local_rotation(22.5f * static_cast<float>(i));
        GameObject* beam = placed("beam", spoke, {0.5f, 0.5f}, {length, 14}, {0, 0});
        rounded(beam, c, 7);
    }
}

// The camera keeps the vehicle near the middle of the screen: the airborne notices stand to its sides, the
// cheers and their reward on the left, the height on the right, so none of them covers the car.
void build_notices(GameObject* root, game::play_GUI* hud) {
    GameObject* wing = placed("wing_container", root, {0.5f, 0.5f}, {560, 220}, {-340, 90});
    hud->wing_container = wing;
    GameObject* small = placed("wing_level_1", wing, {0.5f, 0.5f}, {520, 80}, {0, 0});
    add_text(small, "NICE AIR!", 44, Color::rgb(150, 220, 255), true, TextAnchor::MiddleCenter, kHudText);
    hud->wing_level_1 = small;

    GameObject* big = placed("wing_level_2", wing, {0.5f, 0.5f}, {560, 200}, {0, 0});
    GameObject* burst = placed("burst", big, {0.5f, 0.5f}, {300, 300}, {0, 0});
    rays(burst, Color::rgb(255, 214, 90), 300);
    GameObject* cheer = placed("cheer_txt", big, {0.5f, 0.5f}, {560, 110}, {0, 0});
    auto* cheer_text = add_text(cheer, "GREAT!", 78, kGold, true, TextAnchor::MiddleCenter, kHudText);
    cheer_text->clear_effects();
    cheer_text->add_outline(Color::rgb(120, 40, 0), {4, -4});
    cheer_text->add_shadow(Color::rgb(0, 0, 0), {3, -6});
    hud->cheer_txt = cheer_text;
    hud->wing_level_2 = big;

    GameObject* port = placed("earning_effect_port", root, {0.5f, 0.5f}, {10, 10}, {-340, -20});
    hud->earning_effect_port = port;

    // The fuel notice, next to the fuel dial.
    GameObject* fuel = placed("fuel_container", root, {0, 1}, {260, 120}, {326, -230});
    hud->fuel_container = fuel;
    GameObject* ray = placed("ray_img", fuel, {0.5f, 0.5f}, {110, 110}, {-70, 0});
    rays(ray, Color::rgb(255, 236, 150), 110);
    hud->ray_img = ray;
    GameObject* can = placed("fuel_img", fuel, {0.5f, 0.5f}, {60, 60}, {-70, 0});
    fuel_can(can, 56);
    hud->fuel_img = can;
    GameObject* full = placed("full_txt", fuel, {0.5f, 0.5f}, {160, 80}, {50, 0});
    add_text(full, "FUEL\nFULL", 30, kGreen, true, TextAnchor::MiddleCenter, kHudText);
    hud->full_txt = full;
    GameObject* low = placed("low_txt", fuel, {0.5f, 0.5f}, {160, 80}, {50, 0});
    add_text(low, "LOW\nFUEL", 30, kRed, true, TextAnchor::MiddleCenter, kHudText);
    hud->low_txt = low;

    // The airborne height: hidden until the vehicle flies high.
    GameObject* fly = placed("fly_txt", root, {0.5f, 0.5f}, {300, 56}, {300, 40});
    add_text(fly, "0.0m", 44, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    GameObject* fly_caption = placed("caption", fly, {0.5f, 0.5f}, {300, 26}, {0, 40});
    add_text(fly_caption, "HEIGHT", 20, Color::rgb(150, 220, 255), true, TextAnchor::MiddleCenter, kHudText);
    fly->add_component<game::fly_txt>();
}

void build_controls(GameObject* root, game::play_GUI* hud) {
    GameObject* brake = make_pedal("brake_btn", root, {0, 0}, {180, 160}, {26, 24}, {0, 0}, "BRAKE", kRed, 4);
    bind_pedal(brake, hud, false);
    GameObject* gas = make_pedal("gas_btn", root, {1, 0}, {160, 230}, {-26, 24}, {1, 0}, "GAS", kGreen, 6);
    bind_pedal(gas, hud, true);

    // Nitro: a round button left of the gas pedal with its stock and, when the stock is out, its price.
    const Vec2 no2_pos{-26 - 160 - 36 - 58, 24 + 70};
    // While the button is away after a use, its place shows when it comes back: a ring that empties and
    // the seconds left.
    GameObject* wait = placed("NO2_wait", root, {1, 0}, {116, 116}, no2_pos);
    add_image(wait, Color::rgb(20, 40, 86, 120), Image::Shape::Circle);
    GameObject* wait_ring = placed("ring", wait, {0.5f, 0.5f}, {116, 116}, {0, 0});
    auto* wait_fill = add_image(wait_ring, kBlue, Image::Shape::Ring);
    wait_fill->set_ring_thickness(8);
    wait_fill->set_type(Image::Type::Filled);
    wait_fill->set_fill_method(Image::FillMethod::Radial360);
    wait_fill->set_fill_origin(Image::RadialTop);
    wait_fill->set_fill_clockwise(false);
    GameObject* wait_secs = placed("seconds_txt", wait, {0.5f, 0.5f}, {100, 50}, {0, 0});
    hud->NO2_wait_txt = add_text(wait_secs, "8", 34, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    hud->NO2_wait = wait;
    hud->NO2_wait_ring = wait_fill;
    wait->set_active(false);
    GameObject* no2 = placed("NO2_btn", root, {1, 0}, {116, 116}, no2_pos);
    add_image(no2, Color::rgb(20, 40, 86, 235), Image::Shape::Circle, true);
    GameObject* rim = placed("rim", no2, {0.5f, 0.5f}, {116, 116}, {0, 0});
    ring(rim, kBlue, 6);
    GameObject* flame = placed("flame", no2, {0.5f, 0.5f}, {40, 40}, {0, 24});
    add_image(flame, kOrange, Image::Shape::Circle);
    GameObject* core = placed("core", flame, {0.5f, 0.5f}, {20, 20}, {0, -4});
    add_image(core, Color::rgb(255, 236, 140), Image::Shape::Circle);
    GameObject* label = placed("label", no2, {0.5f, 0.5f}, {100, 30}, {0, -8});
    add_text(label, "NO2", 26, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    GameObject* badge = placed("amount", no2, {1, 0}, {52, 32}, {4, 4}, {1, 0});
    rounded(badge, kBlue, 16);
    GameObject* amount = placed("NO2_amount_txt", badge, {0.5f, 0.5f}, {52, 30}, {0, 0});
    hud->NO2_amount_txt = add_text(amount, "x0", 20, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    GameObject* price = placed("Price", no2, {0.5f, 1}, {92, 34}, {0, 10}, {0.5f, 0});
    rounded(price, Color::rgb(16, 20, 28, 230), 17, true);
    // The wallet's gold nugget: a yellow disc would read as a coin.
    nugget_picture(price->transform(), "gold_icon", 24, {-26, 0});
    GameObject* price_txt = placed("price_txt", price, {0.5f, 0.5f}, {50, 30}, {14, 0});
    add_text(price_txt, "1", 22, kGold, true, TextAnchor::MiddleCenter, kHudText);
    price->set_active(false);
    auto* button = no2->add_component<engine::Button>();
    button->set_transition(engine::Selectable::Transition::Scale);
    for (engine::Key k : {engine::Key::Space, engine::Key::N, engine::Key::Up}) button->add_shortcut(k);
    hud->NO2_btn = button;
}

GameObject* build_play_gui() {
    GameObject* root = ui_object("play_GUI", nullptr);
    rect(root)->stretch();
    auto* hud = root->add_component<game::play_GUI>();
    build_top_left(root, hud);
    build_top_centre(root, hud);
    build_counters(root, hud);
    build_goal_list(root, hud);
    build_notices(root, hud);
    build_controls(root, hud);
    return root;
}

// ---- pause ----

GameObject* pause_button(GameObject* parent, const std::string& name, const std::string& label, Color c,
                         float y) {
    GameObject* b = placed(name, parent, {0.5f, 0.5f}, {320, 72}, {0, y});
    rounded(b, c, 20, true);
    GameObject* shine = placed("shine", b, {0.5f, 1}, {300, 24}, {0, -6}, {0.5f, 1});
    rounded(shine, Color{1, 1, 1, 0.16f}, 12);
    GameObject* t = ui_object("txt", b);
    rect(t)->stretch();
    add_text(t, label, 32, Color::white(), true, TextAnchor::MiddleCenter, kHudText);
    return b;
}

GameObject* build_pause_gui() {
    GameObject* root = ui_object("pause_GUI", nullptr);
    rect(root)->stretch();
    // The outside area: the dimmed screen around the panel; a click there resumes.
    GameObject* outside = ui_object("outside", root);
    rect(outside)->stretch();
    add_image(outside, Color::rgb(0, 0, 0, 160), Image::Shape::Rect, true);
    auto* outside_btn = outside->add_component<engine::Button>();
    outside_btn->set_transition(engine::Selectable::Transition::None);
    outside_btn->set_hover_look(false);

    GameObject* box = panel("panel", root, {0.5f, 0.5f}, {440, 420}, {0, 0}, {0.5f, 0.5f}, 28);
    box->get_component<Image>()->set_raycast_target(true);  // clicks on the panel stay on the panel
    // Unlike the HUD's see-through plates, the paused panel is solid: the race frozen behind it (the car,
    // a "+10", a coin) must not read through its title and buttons.
    box->transform()->find("face")->game_object()->get_component<Image>()->set_color(kPanelSolid);
    GameObject* title = placed("title", box, {0.5f, 1}, {400, 70}, {0, -22}, {0.5f, 1});
    add_text(title, "PAUSED", 46, kTextLight, true, TextAnchor::MiddleCenter, kHudText);
    GameObject* resume = pause_button(box, "Resume_btn", "RESUME", Color::rgb(52, 168, 72), 40);
    GameObject* retry = pause_button(box, "Retry_btn", "RETRY", Color::rgb(40, 120, 220), -50);
    GameObject* exit = pause_button(box, "Exit_btn", "EXIT", Color::rgb(200, 56, 50), -140);

    auto* popup = root->add_component<game::pause_GUI>();
    popup->panel = box;
    Ref<game::pause_GUI> self(popup);
    outside_btn->on_click().add_listener([self] {
        if (auto* p = self.get()) p->Resume(true);
    });
    auto* resume_button = resume->add_component<engine::Button>();
    resume_button->add_shortcut(engine::Key::Escape);
    resume_button->add_shortcut(engine::Key::Return);
    resume_button->on_click().add_listener([self] {
        if (auto* p = self.get()) p->Resume(false);
    });
    retry->add_component<engine::Button>()->on_click().add_listener([self] {
        if (auto* p = self.get()) p->Retry();
    });
    exit->add_component<engine::Button>()->on_click().add_listener([self] {
        if (auto* p = self.get()) p->Exit();
    });
    return root;
}

// ---- remaining goal ----

GameObject* build_goals_remaining() {
    GameObject* root =
        panel("goals_remaining_effect", nullptr, {0.5f, 1}, {210, 52}, {0, -186}, {0.5f, 1}, 18);
    GameObject* star = placed("star", root, {0, 0.5f}, {48, 48}, {30, 0});
    auto* star_glyph = add_text(star, "\xE2\x98\x85", 44, kGold, false, TextAnchor::MiddleCenter,
                                kHudText);  // U+2605 black star
    star_glyph->clear_effects();
    star_glyph->add_outline(Color::rgb(110, 70, 0), {1, -1});
    GameObject* count = placed("stars_count_txt", star, {0.5f, 0.5f}, {30, 24}, {0, -1});
    auto* count_txt =
        add_text(count, "1", 18, Color::rgb(60, 36, 0), true, TextAnchor::MiddleCenter, kHudText);
    count_txt->clear_effects();
    GameObject* dist = placed("distance_txt", root, {1, 0.5f}, {140, 40}, {-14, 0}, {1, 0.5f});
    auto* dist_txt = add_text(dist, "0m", 30, kTextLight, true, TextAnchor::MiddleRight, kHudText);

    auto* panel_obj = root->add_component<game::goal_remaining_obj>();
    panel_obj->stars_count_txt = count_txt;
    panel_obj->distance_txt = dist_txt;
    return root;
}

}  // namespace

void register_hud_templates() {
    register_prefab(game::play_GUI::kTemplatePath, build_play_gui);
    register_prefab(game::pause_GUI::kTemplatePath, build_pause_gui);
    register_prefab(game::goal_remaining_obj::kTemplatePath, build_goals_remaining);
}

}  // namespace content
