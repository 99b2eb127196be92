/*
 * Moves content inside a viewport through drags, normalized positions, inertia and an elastic
 * pull. Bounds are taken in the viewport's space, calculate_offset turns them into the correction
 * that closes a gap at an edge, and set_content_anchored applies the move, refreshes the scrollbar
 * and calls listeners. on_begin_drag records the start that on_drag works from, while late_update
 * samples the velocity during a drag and uses it up afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Damps an overshoot: the result keeps its sign, grows ever more slowly and stays below view_size.
// For over = 100 and view_size = 200 it is (1 - 1/1.275) * 200, about 43.
float rubber_delta(float over, float view_size) {
    if (view_size <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / view_size) + 1))) * view_size * (over < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return get_component<RectTransform>();
}

Rect ScrollRect::view_bounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::content_bounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    auto corners = c->world_corners();
    // Inverted limits, so the first corner replaces all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec3& w : corners) {
        Vec3 l = v->transform()->inverse_transform_point(w);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as the view's size, grown around the content's pivot.
    Rect view = view_bounds();
    // The pivot decides which side grows: with a view 100 wide and content 40 wide, pivot 0 leaves
    // x alone, 0.5 moves it by -30 and 1 by -60.
    Vec2 pivot = c->pivot();
    if (b.w < view.w) {
        b.x -= (view.w - b.w) * pivot.x;
        b.w = view.w;
    }
    if (b.h < view.h) {
        b.y -= (view.h - b.h) * pivot.y;
        b.h = view.h;
    }
    return b;
}

// Returns what must be added after a move by delta to leave no gap, or zero on an axis that is
// fine or switched off. With the view at 0..100 and content at 0..300, delta 20 gives -20, and
// delta -220 puts the right edge at 80 and gives 20.
Vec2 ScrollRect::calculate_offset(Vec2 delta) const {
    Vec2 offset;
    if (movement_type_ == MovementType::Unrestricted) return offset;
    Rect c = content_bounds(), v = view_bounds();
    if (horizontal_) {
        float min_off = v.x - (c.x + delta.x);
        float max_off = (v.x + v.w) - (c.x + c.w + delta.x);
        if (min_off < -0.001f)
            offset.x = min_off;
        else if (max_off > 0.001f)
            offset.x = max_off;
    }
    if (vertical_) {
        float min_off = v.y - (c.y + delta.y);
        float max_off = (v.y + v.h) - (c.y + c.h + delta.y);
        if (min_off < -0.001f)
            offset.y = min_off;
        else if (max_off > 0.001f)
            offset.y = max_off;
    }
    return offset;
}

void ScrollRect::set_content_anchored(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vec2 cur = c->anchored_position();
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    // A move that changes nothing, such as one along a disabled axis only, leaves the scrollbar
    // and the listeners alone.
    if (p == cur) return;
    c->set_anchored_position(p);
    update_scrollbar();
    on_value_changed_.invoke(normalized_position());
}

void ScrollRect::stop_movement() { velocity_ = {}; }

float ScrollRect::horizontal_normalized_position() const {
    Rect c = content_bounds(), v = view_bounds();
    float hidden = c.w - v.w;
    if (hidden <= 0) return v.x > c.x ? 1.f : 0.f;
    // Content starting 50 left of the view with 200 hidden gives 0.25. The result is not clamped,
    // so an elastic overshoot reads below 0 or above 1.
    return (v.x - c.x) / hidden;
}

float ScrollRect::vertical_normalized_position() const {
    Rect c = content_bounds(), v = view_bounds();
    float hidden = c.h - v.h;
    if (hidden <= 0) return v.y > c.y ? 1.f : 0.f;
    return (v.y - c.y) / hidden;
}

void ScrollRect::set_horizontal_normalized_position(float n) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    Rect c = content_bounds(), v = view_bounds();
    float hidden = c.w - v.w;
    // The left edge that n asks for: with v.x = 0 and 200 hidden, n = 0.5 needs -100, so content
    // at -50 moves by -50.
    float target_min = v.x - n * hidden;
    Vec2 p = ct->anchored_position();
    p.x += target_min - c.x;
    // set_content_anchored would undo the move on a disabled axis, so the flag is raised for this
    // call and then put back.
    bool h = horizontal_;
    horizontal_ = true;
    set_content_anchored(p);
    horizontal_ = h;
}

void ScrollRect::set_vertical_normalized_position(float n) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    Rect c = content_bounds(), v = view_bounds();
    float hidden = c.h - v.h;
    float target_min = v.y - n * hidden;
    Vec2 p = ct->anchored_position();
    p.y += target_min - c.y;
    bool vert = vertical_;
    vertical_ = true;
    set_content_anchored(p);
    vertical_ = vert;
}

// The axes are applied one after the other, so listeners may be called twice, first with the old
// vertical position.
void ScrollRect::set_normalized_position(Vec2 n) {
    set_horizontal_normalized_position(n.x);
    set_vertical_normalized_position(n.y);
}

void ScrollRect::on_begin_drag(const PointerEventData& e) {
    if (!is_active_and_enabled()) return;
    if (RectTransform* v = viewport(); v && content_) {
        pointer_start_local_ = v->screen_to_local(e.position);
        content_start_ = content_->anchored_position();
        dragging_ = true;
        drag_pointer_ = e.pointer_id;
        velocity_ = {};
    }
    on_begin_drag_x_.invoke(e.position.x);
}

void ScrollRect::on_drag(const PointerEventData& e) {
    if (!dragging_ || e.pointer_id != drag_pointer_ || !is_active_and_enabled()) return;
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!v || !c) return;
    // Measured from the start of the drag, not from the last event, so the damping below does not
    // build up.
    Vec2 delta = v->screen_to_local(e.position) - pointer_start_local_;
    Vec2 pos = content_start_ + delta;
    Vec2 offset = calculate_offset(pos - c->anchored_position());
    pos += offset;
    // pos is now at the edge; this gives back the damped part of the overshoot, about 43 for a
    // pull of 100 in a view of 200.
    if (movement_type_ == MovementType::Elastic) {
        Rect vb = view_bounds();
        if (offset.x != 0) pos.x -= rubber_delta(offset.x, vb.w);
        if (offset.y != 0) pos.y -= rubber_delta(offset.y, vb.h);
    }
    set_content_anchored(pos);
}

void ScrollRect::on_end_drag(const PointerEventData& e) {
    // Another pointer's release does not end the drag, though the listeners below still hear of
    // it.
    if (e.pointer_id == drag_pointer_) {
        dragging_ = false;
        drag_pointer_ = -1;
    }
    on_end_drag_x_.invoke(e.position.x);
}

void ScrollRect::on_disable() {
    dragging_ = false;
    drag_pointer_ = -1;
    velocity_ = {};
    has_prev_ = false;
}

void ScrollRect::late_update() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaled_delta_time();
    // dt divides the velocity sample below, so it has to be positive.
    if (dt <= 0) return;
    Vec2 offset = calculate_offset({0, 0});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 pos = c->anchored_position();
        float* p[2] = {&pos.x, &pos.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia and keeps its speed in velocity_
            // between frames.
            if (movement_type_ == MovementType::Elastic && off[axis] != 0) {
                float speed = *vel[axis];
                *p[axis] = math::smooth_damp(*p[axis], *p[axis] + off[axis], speed, elasticity_,
                                             std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                *vel[axis] = speed;
            } else if (inertia_) {
                *vel[axis] *= std::pow(deceleration_rate_, dt);
                // Raising the rate to dt makes the decay independent of frame rate: 0.135 leaves
                // 13.5% of the speed after a second. Speeds below 1 are cut to zero so the motion
                // ends.
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
                *p[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        // offset was measured before the inertia step, so the new position needs its own
        // correction.
        if (movement_type_ == MovementType::Clamped) pos += calculate_offset(pos - c->anchored_position());
        set_content_anchored(pos);
    }
    Vec2 now = c->anchored_position();
    if (dragging_ && inertia_ && has_prev_) {
        Vec2 nv = (now - prev_position_) / dt;
        // Blending evens out jerky frames: at dt = 0.02 the velocity goes a fifth of the way to
        // the new sample.
        velocity_ = math::lerp(velocity_, nv, dt * 10);
    }
    // Also recorded between drags, so a drag's first sample does not span the time since the
    // previous one.
    prev_position_ = now;
    has_prev_ = true;
}

void ScrollRect::update_scrollbar() {
    if (Scrollbar* s = horizontal_scrollbar_.get()) {
        Rect cb = content_bounds(), v = view_bounds();
        if (cb.w > 0) s->set_size(math::clamp01(v.w / cb.w));
        // Skips the bar's listeners, so one that scrolls this view is not called in answer to the
        // scrolling itself.
        s->set_value_without_notify(horizontal_normalized_position());
    }
}

}  // namespace engine
