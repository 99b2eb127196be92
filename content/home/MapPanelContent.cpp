/*
 * Builds the page where the player picks a map: a row of cards, one for each entry of the map
 * table, shifted so that the last shown one is centred. What a card says comes from stored
 * preferences, read once while the panel is built. A click on an unlocked map stores the choice
 * and moves on to the vehicle panel through the home manager, while a click on a locked one does
 * nothing.
 */
#include <string>

#include "content/home/HomeArt.h"
#include "content/home/HomeKit.h"
#include "content/home/HomePanels.h"
#include "content/race/MapTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/back_target.h"
#include "game/core/ui_helper.h"
#include "game/flow/HomeManager.h"
#include "game/garage/map_data.h"
#include "game/garage/map_selector.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Preferences;
using engine::Vec2;

namespace {

constexpr float kCellSpacing = 600;

// Opens the garage for an unlocked map, which becomes the chosen one.
void choose_map(int number) {
    // The lock is read again at the click, under the same key map_card uses, so a map counts as
    // unlocked as soon as its stored value is not 0.
    if (Preferences::get_int("Level" + std::to_string(number), 0) == 0) return;
    Preferences::set_int("SelectedLevel", number);
    game::map_selector::set_last_show_index(number);
    if (game::HomeManager* hm = game::HomeManager::_homeManager.get()) hm->OpenVehiclePanel();
    if (game::ui_helper* ui = game::ui_helper::Instance()) ui->show_back_btn(game::back_target::MAP);
}

// A map's card: its picture, its name, its stars and its best distance, or a lock.
GameObject* map_card(GameObject* cell, const MapSpec& m) {
    GameObject* c = card("item", cell, ui::kCentre, {480, 420}, {0, -10});
    const bool unlocked = Preferences::get_int("Level" + std::to_string(m.number), 0) != 0;
    GameObject* pic = ui::placed("thumbnail", c, ui::kCentre, {440, 244}, {0, 60});
    ui::add_image(pic, Color::white())->set_sprite(map_thumbnail(m));
    line("name_txt", c, {440, 40}, {0, -90}, std::string(m.title), 30, ui::kTextLight);
    const int stars = Preferences::get_int("level_stars" + std::to_string(m.number), 0);
    // With 2 stars stored, s = 0 and 1 are gold and s = 2 stays grey.
    for (int s = 0; s < 3; ++s)
        line("star_" + std::to_string(s), c, {44, 44}, {-50.f + 50.f * static_cast<float>(s), -134}, "\u2605",
             38, s < stars ? ui::kGold : Color::rgb(86, 92, 104));
    const int best = Preferences::get_int("BestDistance" + std::to_string(m.number), 0);
    line("best_txt", c, {440, 30}, {0, -176},
         best > 0 ? "BEST " + std::to_string(best) + " m" : "NOT DRIVEN YET", 20, ui::kTextDim);
    if (!unlocked) {
        ui::shape("lock_shade", pic, {440, 244}, {0, 0}, Color::rgb(10, 12, 16, 170));
        line("lock_txt", pic, {440, 60}, {0, 0}, "LOCKED", 40, ui::kTextLight);
    }
    return c;
}

}  // namespace

GameObject* build_map_panel(engine::Transform* panels) {
    GameObject* p = panel("MAP", panels, "CHOOSE A MAP");
    p->add_component<game::map_data>();
    GameObject* root = ui::ui_object("LevelRoot", p);
    const auto& maps = map_table();
    const int n = static_cast<int>(maps.size());
    // The chosen map's cell sits in the middle; its neighbours show at the edges.
    const int shown = game::map_selector::last_show_index();
    // The root's offset cancels the cell's. With 3 maps and shown = 1 the root stands at 600 - 600
    // - 300 = -300 and cell 1 at 600 + 300 - 600 = 300, so that card lands on 0; change both
    // formulas together. shown is used as a cell position while choose_map stores a map number
    // there, so the table's numbers have to count from 0 in order.
    ui::rect(root)->place(ui::kCentre, {kCellSpacing, 440},
                          {(static_cast<float>(n) - 1) * kCellSpacing * 0.5f -
                               static_cast<float>(shown) * kCellSpacing - kCellSpacing * 0.5f,
                           -20});
    for (int k = 0; k < n; ++k) {
        const float x = static_cast<float>(k) * kCellSpacing + kCellSpacing * 0.5f -
                        (static_cast<float>(n) - 1) * kCellSpacing * 0.5f;
        GameObject* cell =
            ui::placed("cell_" + std::to_string(k), root, ui::kCentre, {kCellSpacing, 440}, {x, 0});
        GameObject* c = map_card(cell, maps[static_cast<size_t>(k)]);
        auto* b = c->add_component<engine::Button>();
        b->set_transition(engine::Selectable::Transition::Scale);
        // Copied by value, as the listener outlives this pass of the loop.
        const int number = maps[static_cast<size_t>(k)].number;
        b->on_click().add_listener([number] { choose_map(number); });
    }
    return p;
}

}  // namespace content::home
