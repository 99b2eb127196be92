#include "game/race/camera_look_ahead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/race/GameManager.h"
#include "game/race/SmoothFollow2D.h"

namespace game {

namespace {
constexpr float kCastAbove = 60.f;
constexpr float kCastLength = 200.f;
// How many segments forward of the last one the look is followed before it is searched for: the ground's
// points lie half a metre apart, and even a fast vehicle moves less than that in a frame.
constexpr int kSegmentsWalked = 3;

std::optional<float> cast_ground_at(float x, float y) {
    auto hit = engine::Physics2D::raycast({x, y + kCastAbove}, {0, -1}, kCastLength,
                                          engine::Physics2D::kDefaultRaycastLayers, false);
    if (!hit || !hit->collider || !hit->collider->compare_tag("Ground")) return std::nullopt;
    return hit->point.y;
}
}  // namespace

void camera_look_ahead::read_profile() {
    engine::GameObject* ground = engine::GameObject::find_with_tag("Ground");
    engine::EdgeCollider2D* edge = ground ? ground->get_component<engine::EdgeCollider2D>() : nullptr;
    if (!edge) return;  // not built yet: look again next frame
    profile_read_ = true;
    profile_.clear();
    const engine::Transform* t = ground->transform();
    for (engine::Vec2 p : edge->points()) {
        const engine::Vec3 w = t->transform_point({p.x + edge->offset().x, p.y + edge->offset().y, 0});
        profile_.push_back({w.x, w.y});
    }
    // A binary search needs points strictly left to right; any other chain is cast for.
    profile_usable_ = profile_.size() >= 2;
    for (size_t i = 1; profile_usable_ && i < profile_.size(); ++i)
        profile_usable_ = profile_[i].x > profile_[i - 1].x;
    if (profile_usable_) {
        first_x_ = profile_.front().x;
        last_x_ = profile_.back().x;
    }
    segment_[0] = segment_[1] = Segment{};
}

std::optional<float> camera_look_ahead::ground_at(float x, float y) {
    float h = 0;
    if (!ground_height(x, y, h)) return std::nullopt;
    return h;
}

bool camera_look_ahead::ground_height(float x, float y, float& height) {
    if (!profile_read_) read_profile();
    if (!profile_usable_) {
        const std::optional<float> cast = cast_ground_at(x, y);
        if (cast) height = *cast;
        return cast.has_value();
    }
    // The vehicle itself is the only solid thing besides the ground that a ray can meet, and it never
    // reaches as far ahead as the look; pickups are not cast for.
    if (!(x >= first_x_ && x <= last_x_)) return false;
    const std::size_t which = look_++ % 2;
    Segment& seg = segment_[which];
    engine::Vec2 a, b;
    if (seg.held && !(x < seg.a.x) && x < seg.b.x) {
        // Still on the segment found last: the search below would find this very one.
        a = seg.a;
        b = seg.b;
    } else {
        // The first point right of x, as the binary search finds it: the segment found last time, or one
        // of the next few when the look has moved on into them, if x lies in it (its left end at or before
        // x, its right end past x); else searched for.
        std::size_t& hint = seg.right;
        const auto holds_x = [&](std::size_t r) {
            return r > 0 && r < profile_.size() && !(x < profile_[r - 1].x) && x < profile_[r].x;
        };
        std::size_t r = hint;
        for (int walked = 0; walked < kSegmentsWalked && r < profile_.size() && !(x < profile_[r].x);
             ++walked)
            ++r;  // x lies at or past this segment's right end: on to the next one
        auto right = profile_.end();
        if (holds_x(r))
            right = profile_.begin() + static_cast<std::ptrdiff_t>(r);
        else
            right = std::upper_bound(profile_.begin(), profile_.end(), x,
                                     [](float v, engine::Vec2 p) { return v < p.x; });
        hint = static_cast<std::size_t>(right - profile_.begin());
        if (right == profile_.end()) --right;
        a = *(right - 1);
        b = *right;
        // Only a segment that holds x is kept (x at the very last point is not held by any).
        seg.a = a;
        seg.b = b;
        seg.held = hint < profile_.size();
    }
    const float h = a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
    const float top = y + kCastAbove;
    if (h > top || h < top - kCastLength) return false;
    height = h;
    return true;
}

float camera_look_ahead::shift_for_slope(float slope) const {
    if (!(slope > slope_from) || slope_full <= slope_from) return 0.f;
    return full_shift * std::min(1.f, (slope - slope_from) / (slope_full - slope_from));
}

void camera_look_ahead::late_update() {
    engine::Camera* cam = get_component<engine::Camera>();
    SmoothFollow2D* follow = get_component<SmoothFollow2D>();
    if (!cam) return;
    float wanted = 0;
    engine::Transform* t = follow ? follow->target.get() : nullptr;
    if (t && !GameManager::IsMoveCarCenter) {
        const engine::Vec3 p = t->position();
        // The world is brought in line with the components here, as the ground's ray casts used to do:
        // colliders switched on this frame join it in the same order, so the driving stays the same.
        if (engine::Physics2D* physics = engine::Physics2D::instance()) physics->sync();
        // Both are read every frame: each look keeps its own segment.
        float near = 0, far = 0;
        const bool near_read = ground_height(p.x + near_ahead, p.y, near);
        const bool far_read = ground_height(p.x + far_ahead, p.y, far);
        // No ground read (a pickup or the air in the way): the shift holds.
        wanted = near_read && far_read ? shift_for_slope((far - near) / (far_ahead - near_ahead))
                                       : cam->lens_shift().y;
    }
    const engine::Vec2 now = cam->lens_shift();
    const float step = ease_per_second * engine::Time::delta_time();
    const engine::Vec2 next{0, now.y + std::clamp(wanted - now.y, -step, step)};
    // On gentle ground the shift stays none frame after frame: a shift the lens already has is not set again.
    if (!(next == now)) cam->set_lens_shift(next);
}

}  // namespace game
