/*
 * Works out where a UI rectangle sits and how large it is, from its anchors, pivot, size delta and
 * anchored position, and keeps the Transform's local position in step. Sizes are resolved
 * recursively up the parent chain until a root canvas supplies the reference screen. The layout
 * setters first take in any move made directly on the Transform, then change their field, then
 * write the new local position through sync. The screen queries at the end pass the rectangle
 * through the Transform and the root canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// A canvas with no canvas above it: its rectangle is the whole reference screen.
bool is_root_canvas(const GameObject* g) {
    if (!g->get_component<Canvas>()) return false;
    for (Transform* p = g->transform()->parent(); p; p = p->parent())
        if (p->game_object()->get_component<Canvas>()) return false;
    return true;
}
// Centred on the origin: with a 1280x720 reference screen this is {-640, -360, 1280, 720}.
constexpr Rect kCanvasRect{-Canvas::kReferenceWidth / 2, -Canvas::kReferenceHeight / 2,
                           Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}  // namespace

// Adopts the position the Transform already has as the anchored position, so the first layout does
// not move the object.
void RectTransform::awake() { absorb_external_move(); }

const RectTransform::Links& RectTransform::links() const {
    const std::uint64_t version = Engine::exists() ? Engine::instance().structure_version() : 0;
    // Version 0 stands for no engine and never matches, so the links are then looked up on each
    // call.
    if (version != 0 && links_.version == version) return links_;
    links_.root_canvas = is_root_canvas(game_object());
    Transform* p = transform()->parent();
    GameObject* pg = p ? p->game_object() : nullptr;
    links_.parent = pg ? pg->get_component<RectTransform>() : nullptr;
    links_.parent_root_canvas = pg && !links_.parent && is_root_canvas(pg);
    links_.version = version;
    return links_;
}

Rect RectTransform::parent_rect() const {
    const Links& l = links();
    if (l.parent) return l.parent->rect();
    if (l.parent_root_canvas) return kCanvasRect;
    return {};
}

Vec2 RectTransform::parent_size() const {
    Rect r = parent_rect();
    return {r.w, r.h};
}

// Expressed in the parent's own space, so it can be added directly to a local position. With a 200
// wide parent pivoted at its centre, anchors 0.25 and 0.75 lie at -50 and 50; pivot 0 gives -50,
// pivot 0.5 gives 0.
Vec2 RectTransform::reference_point() const {
    Rect p = parent_rect();
    Vec2 amin{p.x + anchor_min_.x * p.w, p.y + anchor_min_.y * p.h};
    Vec2 amax{p.x + anchor_max_.x * p.w, p.y + anchor_max_.y * p.h};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

void RectTransform::absorb_external_move() const {
    Transform* t = transform();
    if (!t) return;
    Vec3 lp = t->local_position();
    Transform* par = t->parent();
    if (!has_written_) {
        anchored_ = lp.xy() - reference_point();
    } else if (par != written_parent_.get()) {
        // Reparented: a changed local position means the world position was kept.
        if (lp.x != written_.x || lp.y != written_.y) anchored_ = lp.xy() - reference_point();
    } else if (lp.x != written_.x || lp.y != written_.y) {
        // Same parent: only the difference counts. Written at x 10 and found at 15, the anchored x
        // grows by 5.
        anchored_ += lp.xy() - written_.xy();
    }
    written_ = lp;
    written_parent_ = par;
    has_written_ = true;
}

void RectTransform::sync() const {
    Transform* t = transform();
    if (!t) return;
    if (links().root_canvas) {
        if (!t->parent())
            t->set_local_position(
                {Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2, t->local_position().z});
        // Recorded here too, so the canvas's own placement is not later mistaken for an outside
        // move.
        written_ = t->local_position();
        written_parent_ = t->parent();
        has_written_ = true;
        return;
    }
    absorb_external_move();
    Vec2 ref = reference_point();
    Vec3 lp{ref.x + anchored_.x, ref.y + anchored_.y, t->local_position().z};
    if (!(lp == t->local_position())) t->set_local_position(lp);
    // Without this, a shift caused by the layout itself, such as a parent growing, would be added
    // to the anchored position by the next absorb.
    written_ = lp;
}

void RectTransform::set_anchor_min(Vec2 a) {
    // Must come before the anchors change: a first or reparented position is measured from the
    // reference point they define. The anchored position is then kept, so the object moves with
    // that point.
    absorb_external_move();
    anchor_min_ = a;
    shape_changed();
    sync();
}
void RectTransform::set_anchor_max(Vec2 a) {
    absorb_external_move();
    anchor_max_ = a;
    shape_changed();
    sync();
}
void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    absorb_external_move();
    anchor_min_ = min;
    anchor_max_ = max;
    shape_changed();
    sync();
}
void RectTransform::set_pivot(Vec2 p) {
    absorb_external_move();
    pivot_ = p;
    shape_changed();
    sync();
}
void RectTransform::set_size_delta(Vec2 s) {
    absorb_external_move();
    size_delta_ = s;
    shape_changed();
    sync();
}
Vec2 RectTransform::anchored_position() const {
    absorb_external_move();
    return anchored_;
}
void RectTransform::set_anchored_position(Vec2 p) {
    // Brings the written position up to date, so the absorb inside sync finds no difference to add
    // to the new value. The shape clock is left alone because rect() is relative to the pivot.
    absorb_external_move();
    anchored_ = p;
    sync();
}
void RectTransform::set_size(Vec2 size) {
    Vec2 ps = parent_size();
    // Inverse of size(): under a 200 wide parent with anchors 0 and 1, a width of 150 needs a
    // delta of -50.
    set_size_delta(
        {size.x - (anchor_max_.x - anchor_min_.x) * ps.x, size.y - (anchor_max_.y - anchor_min_.y) * ps.y});
}
void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 anchored_position, Vec2 pivot) {
    absorb_external_move();
    anchor_min_ = anchor_max_ = anchor;
    pivot_ = pivot;
    size_delta_ = size;
    anchored_ = anchored_position;
    shape_changed();
    sync();
}
void RectTransform::stretch(float left, float bottom, float right, float top) {
    absorb_external_move();
    anchor_min_ = {0, 0};
    anchor_max_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    size_delta_ = {-(left + right), -(bottom + top)};
    // With a centred pivot, unequal insets shift the middle. Left 10 and right 30 in a 200 wide
    // parent give width 160 and offset -10, spanning -90 to 70 about the parent's centre.
    anchored_ = {(left - right) / 2, (bottom - top) / 2};
    shape_changed();
    sync();
}

Vec2 RectTransform::size() const {
    if (links().root_canvas) return {kCanvasRect.w, kCanvasRect.h};
    Vec2 ps = parent_size();
    return {(anchor_max_.x - anchor_min_.x) * ps.x + size_delta_.x,
            (anchor_max_.y - anchor_min_.y) * ps.y + size_delta_.y};
}

Rect RectTransform::rect() const {
    const std::uint64_t structure = Engine::exists() ? Engine::instance().structure_version() : 0;
    if (structure != 0 && rect_cache_.structure == structure && rect_cache_.shape == shape_clock_)
        return rect_cache_.rect;
    Rect r = kCanvasRect;
    if (!links().root_canvas) {
        Vec2 s = size();
        // A 100x40 size with pivot (0.5, 0) gives {-50, 0, 100, 40}.
        r = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    }
    rect_cache_.structure = structure;
    rect_cache_.shape = shape_clock_;
    rect_cache_.rect = r;
    return r;
}

std::array<Vec3, 4> RectTransform::world_corners() const {
    Rect r = rect();
    Transform* t = transform();
    return {t->transform_point({r.x, r.y, 0}), t->transform_point({r.x, r.y + r.h, 0}),
            t->transform_point({r.x + r.w, r.y + r.h, 0}), t->transform_point({r.x + r.w, r.y, 0})};
}

Canvas* RectTransform::canvas() const { return Canvas::root_canvas_of(game_object()); }

RectTransform* RectTransform::parent_rect_transform() const {
    Transform* p = transform()->parent();
    return p ? p->game_object()->get_component<RectTransform>() : nullptr;
}

Vec2 RectTransform::local_to_screen(Vec2 local) const {
    Vec3 w = transform()->transform_point({local.x, local.y, 0});
    Canvas* c = canvas();
    // With no canvas, world x and y are taken as canvas coordinates; screen_to_local mirrors this.
    Vec2 cp = c ? c->world_to_canvas(w) : w.xy();
    return Canvas::canvas_to_screen(cp);
}

Vec2 RectTransform::screen_to_local(Vec2 screen) const {
    Vec2 cp = Canvas::screen_to_canvas(screen);
    Canvas* c = canvas();
    Vec3 w = c ? c->canvas_to_world(cp) : Vec3(cp);
    return transform()->inverse_transform_point(w).xy();
}

Rect RectTransform::screen_rect() const {
    Rect r = rect();
    Vec2 pts[4] = {local_to_screen({r.x, r.y}), local_to_screen({r.x, r.y + r.h}),
                   local_to_screen({r.x + r.w, r.y + r.h}), local_to_screen({r.x + r.w, r.y})};
    // All four corners are compared, since rotation, negative scale and the switch to y down can
    // make any of them the extreme one.
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screen_center() const { return local_to_screen(rect().center()); }

Rect RectTransform::output_rect() const {
    Rect s = screen_rect();
    Vec2 a = Canvas::reference_to_output({s.x, s.y});
    Vec2 b = Canvas::reference_to_output({s.x + s.w, s.y + s.h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool RectTransform::contains_screen_point(Vec2 screen) const {
    Vec3 s = transform()->lossy_scale();
    // A zero scale flattens the rectangle and has no inverse, so nothing can be inside it.
    if (s.x == 0 || s.y == 0) return false;
    return rect().contains(screen_to_local(screen));
}

}  // namespace engine
