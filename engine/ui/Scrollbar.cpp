/*
 * Keeps a clamped value and handle size and turns them into the handle's horizontal anchors after
 * each change. Dragging goes through set_value and so notifies listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"

namespace engine {

void Scrollbar::set_value(float v) {
    float nv = math::clamp01(v);
    bool changed = nv != value_;
    value_ = nv;
    update_visuals();
    if (changed) on_value_changed_.invoke(value_);
}

void Scrollbar::set_value_without_notify(float v) {
    value_ = math::clamp01(v);
    update_visuals();
}

void Scrollbar::set_size(float s) {
    size_ = math::clamp01(s);
    update_visuals();
}

void Scrollbar::set_handle_rect(RectTransform* r) {
    handle_rect_ = r;
    update_visuals();
}

void Scrollbar::update_visuals() {
    RectTransform* h = handle_rect_.get();
    if (!h) return;
    // The handle's start runs over the part it does not cover: value 0.5 and size 0.2 give anchors
    // 0.4 to 0.6, and value 1 ends exactly at 1.
    float start = value_ * (1 - size_);
    h->set_anchors({start, h->anchor_min().y}, {start + size_, h->anchor_max().y});
}

void Scrollbar::on_drag(const PointerEventData& e) {
    if (!is_active_and_enabled() || !is_interactable()) return;
    RectTransform* rt = get_component<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    // On a track 200 wide with size 0.2 the handle can travel 160, so a delta of 16 adds 0.1. A
    // full-size handle has no travel and must not reach the division.
    float travel = r.w * (1 - size_);
    if (travel <= 0) return;
    set_value(value_ + e.delta.x / travel);
}

}  // namespace engine
