/*
 * Builds the panel with the four upgrade tiles and the play button. The tiles are labels filled
 * from stored preferences, for the vehicle that is chosen while the panel is built. The button
 * hands over to the UpgradeCar component on the same panel, which starts the game.
 */
#include <algorithm>
#include <string>

#include "content/home/HomeKit.h"
#include "content/home/HomePanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/UpgradeCar.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* build_upgrade_panel(engine::Transform* panels) {
    GameObject* p = panel("UpgradeCar", panels, "");
    auto* upgrades = p->add_component<game::UpgradeCar>();
    GameObject* c = card("slots", p, ui::kCentre, {1180, 200}, {0, -150});

    // The four upgrades of the chosen vehicle, with their stored levels.
    struct Slot {
        const char* title;
        // First part of the preference key; the vehicle number follows it, so vehicle 2 keeps its
        // engine level under "Engine2". It need not match the title: the WHEELS tile reads
        // "Speed".
        const char* key;
        Color colour;
    };
    const Slot slots[] = {{"ENGINE", "Engine", Color::rgb(214, 84, 60)},
                          {"WHEELS", "Speed", Color::rgb(70, 150, 240)},
                          {"SUSPENSION", "Suspension", Color::rgb(150, 110, 220)},
                          {"FUEL", "Fuel", Color::rgb(240, 180, 40)}};
    const std::string car = std::to_string(engine::Preferences::get_int("SelectedCar", 0));
    for (int i = 0; i < 4; ++i) {
        const Slot& s = slots[i];
        const float x = -440.f + 200.f * static_cast<float>(i);
        GameObject* tile = ui::placed(std::string("slot_") + s.key, c, ui::kCentre, {184, 164}, {x, 0});
        ui::add_image(tile, Color::rgb(44, 50, 62), engine::Image::Shape::RoundedRect)->set_corner_radius(16);
        ui::shape("band", tile, {184, 10}, {0, 77}, s.colour, engine::Image::Shape::Rect);
        line("title_txt", tile, {180, 32}, {0, 40}, s.title, 22, ui::kTextLight);
        // Stored levels count from 0 and are shown from 1: 0 reads LV 1 and 9 reads LV 10. A
        // stored 12 is clamped to 9, so the label stays within OF 10.
        const int level = std::clamp(engine::Preferences::get_int(s.key + car, 0), 0, 9);
        line("level_txt", tile, {180, 50}, {0, -10}, "LV " + std::to_string(level + 1), 34, s.colour);
        line("max_txt", tile, {180, 26}, {0, -54}, "OF 10", 18, ui::kTextDim);
    }

    engine::Ref<game::UpgradeCar> self(upgrades);
    button("play_btn", c, {1, 0.5f}, {300, 150}, {-170, 0}, kPlay, "PLAY", 52, [self] {
        if (game::UpgradeCar* u = self.get()) u->StartGame();
    });
    return p;
}

}  // namespace content::home
