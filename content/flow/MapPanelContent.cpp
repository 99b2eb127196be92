#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/common/IconArt.h"
#include "content/common/LaterPictures.h"
#include "content/flow/HomeArt.h"
#include "content/flow/HomeKit.h"
#include "content/flow/HomePanels.h"
#include "content/race/MapTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/map_data.h"
#include "game/flow/map_item_GUI.h"
#include "game/flow/map_selector.h"
#include "game/ui/stars_3.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

namespace {

constexpr float kCell = game::map_selector::kCellSpacing;
constexpr Vec2 kCardSize{480, 420};
constexpr Vec2 kPicture{448, 244};
constexpr float kPictureY = 66;
constexpr Color kCover = Color::rgb(8, 10, 14, 160);

// A padlock: a thick shackle over a gold body with a keyhole.
std::shared_ptr<engine::ImageData> padlock_icon() {
    static std::shared_ptr<engine::ImageData> made;
    if (made) return made;
    const Color steel = Color::rgb(222, 226, 234);
    made = icon::paint(
        96, {
                icon::arc({48, 42}, 17, 27, 0, 180, steel),
                icon::polygon({{21, 41}, {31, 41}, {31, 50}, {21, 50}}, steel),
                icon::polygon({{65, 41}, {75, 41}, {75, 50}, {65, 50}}, steel),
                icon::polygon({{14, 48}, {82, 48}, {82, 90}, {14, 90}}, ui::kGold),
                icon::polygon({{14, 48}, {82, 48}, {82, 54}, {14, 54}}, Color::rgb(255, 226, 120)),
                icon::erased(icon::circle({48, 64}, 7, Color::white())),
                icon::erased(icon::polygon({{45, 66}, {51, 66}, {53, 80}, {43, 80}}, Color::white())),
            });
    return made;
}

// A gold star; the stars widget tints it white (earned) or grey.
std::shared_ptr<engine::ImageData> star_icon() {
    static std::shared_ptr<engine::ImageData> made;
    if (made) return made;
    made = icon::paint(64, {
                               icon::polygon(icon::star_points({32, 34}, 31, 14), Color::rgb(150, 96, 16)),
                               icon::polygon(icon::star_points({32, 34}, 25, 11), ui::kGold),
                           });
    return made;
}

// The row's cells are wider apart than the screen is from its centre to its edge, so the neighbours of
// the card in the middle show only their inner part. A card fades as it moves away from the middle, and
// its words fade sooner: a neighbour at the edge reads as a glimpse of the next map (its picture and
// lock, dimmed) instead of a card whose name and price are cut off by the screen. Alpha only: the row,
// its spacing and what a drag or a tap does stay as they are.
class peek_fade : public engine::Component {
    ENGINE_COMPONENT(peek_fade)
public:
    engine::Ref<engine::CanvasGroup> body;
    std::vector<engine::Ref<engine::CanvasGroup>> words;

    void on_enable() override { look(); }
    void late_update() override { look(); }

private:
    // Full look within `kClear` reference pixels of the middle; the card is at `kBodyFar` and its words
    // gone from `kWordsGone` on (a neighbour's centre lies one cell, 600 pixels, from the middle).
    static constexpr float kClear = 180, kWordsGone = 500, kBodyEnd = 560, kBodyFar = 0.55f;

    void look() {
        auto* rt = game_object()->get_component<engine::RectTransform>();
        if (!rt) return;
        const engine::Rect r = rt->screen_rect();
        const float off = std::fabs(r.x + r.w * 0.5f - engine::Canvas::kReferenceWidth * 0.5f);
        auto ramp = [&](float end) { return std::clamp((off - kClear) / (end - kClear), 0.f, 1.f); };
        if (engine::CanvasGroup* g = body.get()) g->set_alpha(1.f - (1.f - kBodyFar) * ramp(kBodyEnd));
        const float w = 1.f - ramp(kWordsGone);
        for (const engine::Ref<engine::CanvasGroup>& ref : words)
            if (engine::CanvasGroup* g = ref.get()) g->set_alpha(w);
    }
};

// A map's card with its map_item_GUI: the picture and the name; below them either the stars and best
// distance (open), the "new" mark (may be opened now), the level that opens it or the stars still
// missing; over the picture the dark cover with the lock. The entry draws which of these show.
game::map_item_GUI* map_card(GameObject* cell, const MapSpec& m) {
    GameObject* c = card("item", cell, ui::kCentre, kCardSize, {0, 0});
    auto* view = c->add_component<game::map_item_GUI>();
    auto* b = c->add_component<engine::Button>();
    b->set_transition(engine::Selectable::Transition::Scale);

    GameObject* frame = ui::placed("frame", c, ui::kCentre, kPicture + Vec2{6, 6}, {0, kPictureY});
    ui::add_image(frame, Color::rgb(12, 14, 18), Image::Shape::RoundedRect)->set_corner_radius(10);
    GameObject* pic = ui::placed("thumbnail", c, ui::kCentre, kPicture, {0, kPictureY});
    view->thumbnail_img = ui::add_image(pic, Color::white());

    view->title_txt = line("title_txt", c, {440, 44}, {0, -84}, m.title, 32, ui::kTextLight);

    // Open: the stars earned, then the best distance with its caption.
    GameObject* stars = ui::placed("stars", c, ui::kCentre, {180, 48}, {0, -130});
    for (int s = 0; s < 3; ++s)
        ui::shape("star_" + std::to_string(s + 1), stars, {44, 44}, {-54.f + 54.f * static_cast<float>(s), 0},
                  Color::white())
            ->set_sprite(star_icon());
    view->stars = stars->add_component<game::stars_3>();
    engine::Text* best = line("best_score_txt", c, {200, 30}, {104, -174}, "0m", 24, ui::kTextLight, true,
                              engine::TextAnchor::MiddleLeft);
    line("caption", best->game_object(), {120, 30}, {-170, 0}, "BEST", 20, ui::kTextDim, true,
         engine::TextAnchor::MiddleRight);
    view->best_score_txt = best;

    // May be opened now: the mark and what a tap does.
    engine::Text* fresh = line("new_txt", c, {300, 44}, {0, -134}, "NEW", 36, ui::kGain);
    line("hint", fresh->game_object(), {400, 28}, {0, -40}, "TAP TO OPEN", 20, ui::kTextDim);
    view->new_txt = fresh;

    // Locked: the player level that opens the map, or under the stars rule the stars still missing.
    engine::Text* cost = line("cost_txt", c, {400, 44}, {0, -134}, "LEVEL 0", 34, kAccent);
    line("hint", cost->game_object(), {400, 28}, {0, -40}, "OR TAP TO BUY WITH GOLD", 20, ui::kTextDim);
    view->cost_txt = cost;
    GameObject* need = ui::placed("stars_need", c, ui::kCentre, {200, 56}, {0, -132});
    ui::add_image(need, ui::kInset, Image::Shape::RoundedRect)->set_corner_radius(28);
    ui::shape("star", need, {40, 40}, {-40, 0}, Color::white())->set_sprite(star_icon());
    line("hint", need, {400, 28}, {0, -44}, "STARS STILL NEEDED", 20, ui::kTextDim);
    view->stars_txt = line("stars_txt", need, {100, 44}, {28, 0}, "0", 30, ui::kTextLight, true,
                           engine::TextAnchor::MiddleLeft);

    // Over the picture: the cover of a locked map, and on it the lock of one that stays shut.
    GameObject* dark = ui::placed("dark_img", c, ui::kCentre, kPicture, {0, kPictureY});
    ui::add_image(dark, kCover);
    view->dark_img = dark;
    GameObject* lock = ui::placed("lock_icon", dark, ui::kCentre, {104, 104}, {0, 0});
    ui::add_image(lock, Color::white())->set_sprite(padlock_icon());
    view->lock_icon = lock;

    auto* fade = c->add_component<peek_fade>();
    fade->body = c->add_component<engine::CanvasGroup>();
    for (GameObject* w : {view->title_txt->game_object(), best->game_object(), fresh->game_object(),
                          cost->game_object(), need, stars})
        fade->words.emplace_back(w->add_component<engine::CanvasGroup>());
    return view;
}

}  // namespace

GameObject* build_map_panel(engine::Transform* panels) {
    GameObject* p = panel("MAP", panels, "CHOOSE A MAP");
    auto* maps = p->add_component<game::map_data>();
    const auto& table = map_table();
    const size_t n = std::min(table.size(), static_cast<size_t>(game::map_data::kMaxMaps));
    const float count = static_cast<float>(n);

    // The row of cells, one per map. The carousel centres card i by placing the row's origin at
    // (n - 1) * 300 - i * 600 - 300, which puts a row centred on its origin half a cell too far left; so
    // the row's rectangle sits half a cell right of its origin (through its pivot), and the cells are
    // laid out symmetrically in that rectangle.
    GameObject* root = ui::ui_object("LevelRoot", p);
    ui::rect(root)->place(ui::kCentre, {count * kCell, 440}, {0, -20}, {(count - 1) / (2 * count), 0.5f});
    // The row catches pointers between its cards too (drawn clear), so a drag that starts in a gap moves
    // it as one on a card does.
    ui::add_image(root, Color::clear(), Image::Shape::Rect, true);
    for (size_t k = 0; k < n; ++k) {
        const float x = static_cast<float>(k) * kCell - (count - 1) * kCell * 0.5f;
        GameObject* cell = ui::placed("cell_" + std::to_string(k), root, ui::kCentre, {kCell, 440}, {x, 0});
        const MapSpec& m = table[k];
        maps->list_data.push_back({.level_index = static_cast<int>(k),
                                   .name = m.title,
                                   .thumbnail = map_thumbnail(m),
                                   .view = map_card(cell, m)});
    }

    // Dragging moves the row freely; its edges stop at the first and the last card in the middle.
    GameObject* view = ui::placed("viewport", p, ui::kCentre, {kCell, 440}, {0, -20});
    auto* scroll = p->add_component<engine::ScrollRect>();
    scroll->set_content(ui::rect(root));
    scroll->set_viewport(ui::rect(view));
    p->add_component<game::map_selector>();
    // A card's picture is made as it comes near the screen: the panel opens on one map and its
    // neighbours, the others show as the row is dragged. Added after the scroll view, which moves the row
    // in its late update.
    auto* in_view = p->add_component<later::make_in_view>();
    for (const game::map_data_item& item : maps->list_data)
        if (game::map_item_GUI* v = item.view.get()) in_view->watched.push_back(v->thumbnail_img);
    return p;
}

}  // namespace content::home
