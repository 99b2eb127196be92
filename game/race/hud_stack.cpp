/*
 * Places the shown child rows below one another and fits the list's height, skipping frames where
 * that would repeat itself. Each late update compares the live children, rect and background with
 * the snapshot taken after the last layout; on a difference it snapshots, arranges and snapshots
 * again. Equal snapshots before and after set settled_, which permits the next frame to return
 * early.
 */
#include "game/race/hud_stack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void hud_stack::late_update() {
    if (settled_ && inputs_are(laid_out_)) return;
    read_inputs(now_);
    arrange();
    read_inputs(laid_out_);
    // A layout that moved nothing and resized nothing is where the next one would end too.
    settled_ = laid_out_ == now_;
}

hud_stack::Row hud_stack::Row::of(const engine::Transform* t) {
    return {t, t->game_object()->active_self(), t->changed_at()};
}

engine::Rect hud_stack::own_rect() const {
    auto* own = game_object()->get_component<engine::RectTransform>();
    return own ? own->rect() : engine::Rect{};
}

int hud_stack::background_state() const {
    engine::GameObject* bg = background.get();
    return bg ? (bg->active_self() ? 1 : 0) : -1;
}

void hud_stack::read_inputs(Inputs& out) const {
    out.rect = own_rect();
    out.rows.clear();
    for (engine::Transform* child : transform()->children()) out.rows.push_back(Row::of(child));
    out.background = background_state();
}

bool hud_stack::inputs_are(const Inputs& o) const {
    const auto& children = transform()->children();
    // The count is compared first because the loop below indexes o.rows by child position.
    if (children.size() != o.rows.size() || background_state() != o.background) return false;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!(Row::of(children[i]) == o.rows[i])) return false;
    return own_rect() == o.rect;
}

void hud_stack::arrange() {
    auto* own = game_object()->get_component<engine::RectTransform>();
    if (!own) return;
    int shown = 0;
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* row = child->game_object();
        if (row == background.get() || !row->active_self()) continue;
        if (auto* rt = row->get_component<engine::RectTransform>()) {
            engine::Vec2 p = rt->anchored_position();
            rt->set_anchored_position({p.x, -padding - static_cast<float>(shown) * (row_height + spacing)});
        }
        // A shown row without a RectTransform is not moved but still takes up a slot.
        ++shown;
    }
    // With the default sizes, three rows give 2*10 + 3*30 + 2*3 = 116 and sit at y -10, -43 and
    // -76. Zero rows need their own case: the formula would give 20 + 0 - 3 = 17.
    const float height = shown == 0 ? 0.f
                                    : 2 * padding + static_cast<float>(shown) * row_height +
                                          static_cast<float>(shown - 1) * spacing;
    engine::Vec2 size = own->size_delta();
    own->set_size_delta({size.x, height});
    if (engine::GameObject* bg = background.get()) bg->set_active(shown > 0);
    if (auto* img = game_object()->get_component<engine::Image>()) img->set_enabled(shown > 0);
}

}  // namespace game
