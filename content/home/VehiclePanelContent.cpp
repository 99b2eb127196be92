/*
 * Lays out the vehicle carousel: a row of cells with a picture and a name for each vehicle, and an
 * empty cell at either end. The row starts with the stored vehicle in the middle. The list
 * component on the panel gets one item per vehicle, in table order.
 */
#include <string>

#include "content/home/HomeArt.h"
#include "content/home/HomeKit.h"
#include "content/home/HomePanels.h"
#include "content/race/VehicleTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/vehicle_selector.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kCellSpacing = 800;

// Titles go by position in the vehicle table, so their order has to follow it; index 5 falls back
// to "VEHICLE 5".
const char* const kVehicleTitles[] = {"JEEP", "PICKUP", "BUGGY", "MONSTER TRUCK", "RACER"};

std::string vehicle_title(size_t i) {
    return i < std::size(kVehicleTitles) ? kVehicleTitles[i] : "VEHICLE " + std::to_string(i);
}

}  // namespace

GameObject* build_vehicle_panel(engine::Transform* panels) {
    GameObject* p = panel("VehicleSelector", panels, "");
    p->add_component<game::vehicle_selector>();
    auto* list = p->add_component<game::garage_selector_GUI>();

    const auto& vehicles = vehicle_table();
    const int n = static_cast<int>(vehicles.size()) + 2;
    const int selected = engine::Preferences::get_int("SelectedCar", 0);
    // Cell 0 is a spacer, so vehicle 2 sits in cell 3. A stored number outside the table falls
    // back to cell 1, the first vehicle.
    const int shown = selected >= 0 && selected < n - 2 ? selected + 1 : 1;
    GameObject* root = ui::ui_object("LevelRoot", p);
    // The root's offset is the negative of the shown cell's x. With 5 vehicles n is 7; for vehicle
    // 0, cell 1 lies at 800 + 400 - 2800 = -1600 and the root at 2800 - 800 - 400 = 1600, which
    // puts it in the middle.
    ui::rect(root)->place(ui::kCentre, {kCellSpacing, 260},
                          {static_cast<float>(n) * kCellSpacing * 0.5f -
                               static_cast<float>(shown) * kCellSpacing - kCellSpacing * 0.5f,
                           112});
    for (int k = 0; k < n; ++k) {
        const float x = static_cast<float>(k) * kCellSpacing + kCellSpacing * 0.5f -
                        static_cast<float>(n) * kCellSpacing * 0.5f;
        GameObject* cell =
            ui::placed("cell_" + std::to_string(k), root, ui::kCentre, {kCellSpacing, 260}, {x, 0});
        if (k == 0 || k == n - 1) continue;  // the spacers at both ends
        const size_t v = static_cast<size_t>(k - 1);
        list->_item.push_back({.index_temp = k - 1});
        GameObject* pic = ui::placed("picture", cell, ui::kCentre, {400, 220}, {0, -10});
        ui::add_image(pic, Color::white())->set_sprite(vehicle_picture(vehicles[v]));
        line("name_txt", cell, {600, 40}, {0, 118}, vehicle_title(v), 32, ui::kTextLight);
    }
    return p;
}

}  // namespace content::home
