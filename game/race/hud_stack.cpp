#include "game/race/hud_stack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void hud_stack::late_update() {
    read_inputs(now_);
    if (settled_ && now_ == laid_out_) return;
    arrange();
    read_inputs(laid_out_);
    // A layout that moved nothing and resized nothing is where the next one would end too.
    settled_ = laid_out_ == now_;
}

void hud_stack::read_inputs(Inputs& out) const {
    out.rows.clear();
    auto* own = game_object()->get_component<engine::RectTransform>();
    out.rect = own ? own->rect() : engine::Rect{};
    for (engine::Transform* child : transform()->children())
        out.rows.push_back({child, child->game_object()->active_self(), child->changed_at()});
    engine::GameObject* bg = background.get();
    out.background = bg ? (bg->active_self() ? 1 : 0) : -1;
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
        ++shown;
    }
    const float height = shown == 0 ? 0.f
                                    : 2 * padding + static_cast<float>(shown) * row_height +
                                          static_cast<float>(shown - 1) * spacing;
    engine::Vec2 size = own->size_delta();
    own->set_size_delta({size.x, height});
    if (engine::GameObject* bg = background.get()) bg->set_active(shown > 0);
    if (auto* img = game_object()->get_component<engine::Image>()) img->set_enabled(shown > 0);
}

}  // namespace game
