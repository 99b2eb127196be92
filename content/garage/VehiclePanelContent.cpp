#include <algorithm>
#include <string>

#include "content/flow/BadgeContent.h"
#include "content/flow/HomeArt.h"
#include "content/flow/HomeKit.h"
#include "content/garage/GaragePanels.h"
#include "content/race/VehicleTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/vehicle_selector.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

namespace {

constexpr float kCellSpacing = game::vehicle_selector::kCellSpacing;
constexpr float kCellHeight = 300;
// The carousel's band sits above the upgrade panel.
constexpr float kBandY = 110;

// What each vehicle is called and what it costs, in garage order.
struct GarageRow {
    const char* title;
    float price_usd;
};
constexpr GarageRow kGarage[] = {
    {.title = "JEEP", .price_usd = 0.f},   {.title = "PICKUP", .price_usd = 0.3f},
    {.title = "BUGGY", .price_usd = 0.5f}, {.title = "MONSTER TRUCK", .price_usd = 0.8f},
    {.title = "RACER", .price_usd = 1.2f},
};

// A vehicle past the rows above is named by its number and costs as much as the last row.
std::string vehicle_title(size_t i) {
    return i < std::size(kGarage) ? kGarage[i].title : "VEHICLE " + std::to_string(i);
}
float vehicle_price_usd(size_t i) { return kGarage[std::min(i, std::size(kGarage) - 1)].price_usd; }

const Color kLockPlate = Color::rgb(18, 21, 28, 150);  // the cover over a locked vehicle
const Color kBadge = Color::rgb(30, 34, 44);           // the padlock's disc
const Color kSilhouette = Color::rgb(46, 52, 66);      // a locked vehicle's picture

// A padlock on a dark disc: the shackle is a gold disc whose middle the disc's colour covers again.
void padlock(ui::Parent parent, Vec2 pos) {
    GameObject* badge = ui::placed("padlock", parent, ui::kCentre, {96, 96}, pos);
    ui::add_image(badge, ui::kGold, Image::Shape::Circle);
    ui::shape("disc", badge, {88, 88}, {0, 0}, kBadge, Image::Shape::Circle);
    ui::shape("shackle", badge, {46, 50}, {0, 12}, ui::kGold, Image::Shape::Circle);
    ui::shape("shackle_hole", badge, {28, 34}, {0, 12}, kBadge, Image::Shape::Circle);
    ui::shape("body", badge, {54, 40}, {0, -10}, ui::kGold, Image::Shape::RoundedRect, 8);
    ui::shape("keyhole", badge, {10, 10}, {0, -6}, kBadge, Image::Shape::Circle);
    ui::shape("keyhole_slot", badge, {4, 12}, {0, -14}, kBadge);
}

// One vehicle's cell: its name, its picture painted (unlocked) or dark (locked), the lock cover with the
// padlock and the price, and its tyre for the upgrade panel.
game::garage_selector_GUI::Item vehicle_cell(GameObject* cell, const VehicleSpec& v, size_t index) {
    game::garage_selector_GUI::Item item;
    item.price_usd = vehicle_price_usd(index);
    line("name_txt", cell, {600, 44}, {0, 128}, vehicle_title(index), 34, ui::kTextLight);
    ui::shape("floor", cell, {460, 34}, {0, -92}, Color::rgb(0, 0, 0, 60), Image::Shape::Circle);

    GameObject* painted = ui::placed("car", cell, ui::kCentre, {440, 242}, {0, -4});
    show_vehicle_picture(ui::add_image(painted, Color::white()), v);
    GameObject* dark = ui::placed("car (1)", cell, ui::kCentre, {440, 242}, {0, -4});
    show_vehicle_picture(ui::add_image(dark, kSilhouette), v);

    // The cover: its first child is the price row, which holds "unit_img" (the coin) and "level_img".
    GameObject* lock = ui::placed("lock", cell, ui::kCentre, {460, 224}, {0, -10});
    Image* cover = ui::add_image(lock, kLockPlate, Image::Shape::RoundedRect);
    cover->set_corner_radius(26);
    item.lockMask = cover;
    GameObject* price_row = ui::placed("price_row", lock, ui::kCentre, {300, 56}, {0, -144});
    GameObject* unit = ui::coin("unit_img", price_row, ui::kCentre, 40, {-100, 0});
    ui::style_icon(unit->get_component<Image>(), true);
    GameObject* level = ui::placed("level_img", price_row, ui::kCentre, {40, 40}, {-100, 0});
    ui::add_image(level, ui::kExp, Image::Shape::Circle);
    level->set_active(false);
    item.mapPrice = line("price_txt", price_row, {220, 56}, {42, 0}, "", 40, ui::kGold, true,
                         engine::TextAnchor::MiddleLeft);
    padlock(lock, {0, 12});

    GameObject* tyre = ui::placed("tyre", cell, ui::kCentre, {96, 96}, {0, 0});
    item.tired = ui::add_image(tyre, Color::white());
    item.tired->set_sprite(tyre_picture(v));
    tyre->set_active(false);
    return item;
}

// The first object named `name` under `root`, depth first.
GameObject* descendant(engine::Transform* root, const std::string& name) {
    for (engine::Transform* t : root->children()) {
        if (t->game_object()->name() == name) return t->game_object();
        if (GameObject* g = descendant(t, name)) return g;
    }
    return nullptr;
}

}  // namespace

GameObject* build_vehicle_panel(engine::Transform* panels) {
    GameObject* p = panel("VehicleSelector", panels, "");
    auto* selector = p->add_component<game::vehicle_selector>();
    auto* list = p->add_component<game::garage_selector_GUI>();

    const auto& vehicles = vehicle_table();
    const int n = static_cast<int>(vehicles.size()) + 2;
    // The content spans every cell, so that the scroll view's elastic edge lets the carousel go just past
    // the first and the last vehicle; the selector centres the stored cell when the panel shows.
    GameObject* root = ui::ui_object("LevelRoot", p);
    ui::rect(root)->place(ui::kCentre, {static_cast<float>(n) * kCellSpacing, kCellHeight}, {0, kBandY});
    auto* scroll = p->add_component<engine::ScrollRect>();
    scroll->set_content(ui::rect(root));

    engine::Ref<game::vehicle_selector> self(selector);
    for (int k = 0; k < n; ++k) {
        const float x = static_cast<float>(k) * kCellSpacing + kCellSpacing * 0.5f -
                        static_cast<float>(n) * kCellSpacing * 0.5f;
        GameObject* cell =
            ui::placed("cell_" + std::to_string(k), root, ui::kCentre, {kCellSpacing, kCellHeight}, {x, 0});
        // Every cell, the spacers too, takes the pointer, so a drag can start anywhere on the band.
        ui::add_image(cell, Color{0, 0, 0, 0}, Image::Shape::Rect, true);
        if (k == 0 || k == n - 1) continue;
        const size_t v = static_cast<size_t>(k - 1);
        list->_item.push_back(vehicle_cell(cell, vehicles[v], v));
        cell->add_component<engine::Button>()->on_click().add_listener([self, k] {
            if (game::vehicle_selector* s = self.get()) s->show_item(k);
        });
    }

    engine::Button* unlock = button("unlock_btn", p, ui::kCentre, {420, 120}, {0, -150}, kPlay, "UNLOCK", 46);
    selector->unlock_btn = unlock->game_object();
    // Marked while the coins reach the centred vehicle's price.
    add_badge(unlock->game_object(), game::badge_type::GARAGE_UNLOCK);
    unlock->game_object()->set_active(false);
    return p;
}

void wire_vehicle_panel(GameObject* vehicle_panel, GameObject* upgrade_panel) {
    auto* selector = vehicle_panel ? vehicle_panel->get_component<game::vehicle_selector>() : nullptr;
    if (!selector) return;
    selector->upgrade_panel = upgrade_panel;
    // The upgrade panel's tyre picture, when it has one, shows the chosen vehicle's tyre.
    if (GameObject* t = upgrade_panel ? descendant(upgrade_panel->transform(), "tired") : nullptr)
        selector->tired = t->get_component<Image>();
}

}  // namespace content::home
