/*
 * Builds the home panel that lists the maps of the map table, one row each, with title, three
 * stars and best distance. The saved values are looked up by the map's number, not its place in
 * the table, and are read once, while the panel is built.
 */
#include <string>

#include "content/flow/HomeKit.h"
#include "content/flow/HomePanels.h"
#include "content/race/MapTable.h"
#include "engine/core/GameObject.h"
#include "game/core/pref_keys.h"

namespace content::home {

using engine::GameObject;

GameObject* build_rank_panel(engine::Transform* panels) {
    GameObject* p = panel("Rank", panels, "YOUR BEST RUNS");
    const auto& maps = map_table();
    const float row_h = 50;
    GameObject* c =
        card("list", p, ui::kCentre, {720, row_h * static_cast<float>(maps.size()) + 40}, {0, -20});
    // Centres the rows on the card: with 4 maps the card is 240 high and the rows sit at 75, 25,
    // -25 and -75, leaving 20 free above and below.
    const float top = row_h * static_cast<float>(maps.size()) * 0.5f - row_h * 0.5f;
    for (size_t i = 0; i < maps.size(); ++i) {
        const MapSpec& m = maps[i];
        const float y = top - row_h * static_cast<float>(i);
        GameObject* row = ui::placed("row_" + std::to_string(m.number), c, ui::kCentre, {680, row_h}, {0, y});
        const int best = game::prefs::get(game::prefs::best_distance(m.number));
        const int stars = game::prefs::get(game::prefs::level_stars(m.number));
        line("map_txt", row, {300, row_h}, {-170, 0}, m.title, 26, ui::kTextLight, true,
             engine::TextAnchor::MiddleLeft);
        std::string lit;
        // A saved count of 2 gives two filled stars and a hollow one.
        for (int s = 0; s < 3; ++s) lit += s < stars ? "\u2605" : "\u2606";
        line("stars_txt", row, {140, row_h}, {60, 0}, lit, 26, ui::kGold);
        line("best_txt", row, {200, row_h}, {230, 0}, best > 0 ? std::to_string(best) + " m" : "-", 26,
             ui::kTextDim, true, engine::TextAnchor::MiddleRight);
    }
    return p;
}

}  // namespace content::home
