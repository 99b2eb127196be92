/*
 * Places the map row by shifting "LevelRoot" along x, and reads the centred card back from that
 * same x, so no separate index is kept. scroll_to and centred_index are inverses and must change
 * together. At start the stored index decides the position; afterwards each update asks the
 * centred card's object for a step and moves at most to the row's ends. The drag handlers only
 * record positions and times for the report.
 */
#include "game/flow/map_selector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/garage/carousel_step.h"

namespace game {

namespace {
engine::Transform* level_root(const engine::Component& c) {
    engine::Transform* t = c.transform();
    return t ? t->find("LevelRoot") : nullptr;
}
}  // namespace

int map_selector::cell_count() const {
    engine::Transform* root = level_root(*this);
    return root ? root->child_count() : 0;
}

void map_selector::start() {
    const int n = cell_count();
    // With no cells the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (n == 0) return;
    const int stored = last_show_index();
    const int shown = std::clamp(stored, 0, n - 1);
    if (shown != stored)
        engine::Log::warning("map_selector: the last shown map " + std::to_string(stored) +
                             " is not among the " + std::to_string(n) + " maps; showing map " +
                             std::to_string(shown));
    scroll_to(shown);
}

int map_selector::centred_index() const {
    engine::Transform* root = level_root(*this);
    const int n = cell_count();
    if (!root || n == 0) return 0;
    // The inverse of scroll_to's placing, to the nearest card while the row is between two.
    const float x = root->local_position().x;
    // With 5 cards and x = -300: (1200 - 300 + 300) / 600 = 2, the middle card.
    const float i = ((static_cast<float>(n) - 1) * kCellSpacing * 0.5f - kCellSpacing * 0.5f - x) / kCellSpacing;
    return std::clamp(static_cast<int>(std::lround(i)), 0, n - 1);
}

void map_selector::update() {
    engine::Transform* root = level_root(*this);
    if (!root || root->child_count() == 0) return;
    const int shown = centred_index();
    const int step = carousel_step::asked(root->children()[static_cast<size_t>(shown)]->game_object());
    const int next = std::clamp(shown + step, 0, cell_count() - 1);
    // At either end the clamp gives back the same card; returning here avoids replaying the swipe
    // sound.
    if (next == shown) return;
    if (auto* scroll = get_component<engine::ScrollRect>()) scroll->stop_movement();
    scroll_to(next);
}

void map_selector::scroll_to(int i) {
    engine::Transform* root = level_root(*this);
    if (!root) return;
    const float n = static_cast<float>(root->child_count());
    engine::Vec3 p = root->local_position();
    // With 5 cards, card 0 puts the root at 1200 - 0 - 300 = 900 and card 4 at 1200 - 2400 - 300 =
    // -1500.
    p.x = (n - 1) * kCellSpacing * 0.5f - static_cast<float>(i) * kCellSpacing - kCellSpacing * 0.5f;
    root->set_local_position(p);
    if (SoundManager* s = SoundManager::Instance.get()) s->swipe_sound();
}

void map_selector::OnBeginDrag(float screen_x) {
    drag_start_x = screen_x;
    drag_start_time = engine::Time::time();
}

void map_selector::OnEndDrag(float screen_x) {
    // Both end fields must be set before the report, since is_short_drag reads them.
    drag_end_x = screen_x;
    drag_end_time = engine::Time::time();
    analytics_v3::log("map", is_short_drag() ? "short_drag" : "drag",
                      drag_start_x < drag_end_x ? "L_R" : "R_L");
}

bool map_selector::is_short_drag() const {
    // Pointer positions are in reference pixels, so the screen's width is the reference width.
    return drag_end_time - drag_start_time < 0.25f &&
           std::fabs(drag_end_x - drag_start_x) / engine::Canvas::kReferenceWidth < 0.1f;
}

}  // namespace game
