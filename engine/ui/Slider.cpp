/*
 * Keeps a value inside a range and shows it by anchoring the fill and the handle at its normalized
 * position. Pointer input becomes a 0..1 fraction of the width, then a value through set_value,
 * which clamps, redraws and notifies in that order.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::clamp_value(float v) const {
    // Sorting the bounds lets a range run backwards, with min above max.
    float lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
    v = math::clamp(v, lo, hi);
    if (whole_numbers_) v = std::round(v);
    return v;
}

void Slider::set_range(float min, float max) {
    min_value_ = min;
    max_value_ = max;
    // The old value may lie outside the new range; clamping it here can call the listeners.
    set_value(value_);
    update_visuals();
}

void Slider::set_whole_numbers(bool w) {
    whole_numbers_ = w;
    set_value(value_);
}

void Slider::set_value(float v) {
    float nv = clamp_value(v);
    bool changed = nv != value_;
    value_ = nv;
    update_visuals();
    if (changed) on_value_changed_.invoke(value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp_value(v);
    update_visuals();
}

float Slider::normalized_value() const {
    // An empty range would divide by zero. A reversed one works: from 100 to 0, value 75 gives -25
    // / -100 = 0.25.
    if (max_value_ == min_value_) return 0;
    return math::clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::set_normalized_value(float n) {
    set_value(min_value_ + (max_value_ - min_value_) * math::clamp01(n));
}

void Slider::set_fill_rect(RectTransform* r) {
    fill_rect_ = r;
    update_visuals();
}

void Slider::set_handle_rect(RectTransform* r) {
    handle_rect_ = r;
    update_visuals();
}

void Slider::update_visuals() {
    float n = normalized_value();
    if (RectTransform* f = fill_rect_.get()) f->set_anchors({0, f->anchor_min().y}, {n, f->anchor_max().y});
    // Both x anchors sit at n, so the handle keeps its own width; the y anchors are left as they
    // are.
    if (RectTransform* h = handle_rect_.get()) h->set_anchors({n, h->anchor_min().y}, {n, h->anchor_max().y});
}

void Slider::set_from_pointer(Vec2 screen) {
    RectTransform* rt = get_component<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.w <= 0) return;
    Vec2 local = rt->screen_to_local(screen);
    // r.x is the left edge in local space: with r.x = -100 and a width of 200, local x 50 gives
    // 0.75. Pointers beyond the ends are clamped by set_normalized_value.
    set_normalized_value((local.x - r.x) / r.w);
}

void Slider::on_pointer_down(const PointerEventData& e) {
    Selectable::on_pointer_down(e);
    // Checked again because the base method ignores a press silently when not interactable.
    if (is_active_and_enabled() && is_interactable()) set_from_pointer(e.position);
}

void Slider::on_drag(const PointerEventData& e) {
    if (is_active_and_enabled() && is_interactable()) set_from_pointer(e.position);
}

}  // namespace engine
