/*
 * Converts points between the world, the viewport and the screen by perspective from the camera's
 * position, and keeps the list of living cameras from which the main one is picked. Both
 * directions scale by depth times the tangent of half the field of view, so a point converted
 * there and back needs the same angle, aspect and lens shift. Screen conversions go through the
 * viewport ones and flip y. Constructors add the camera to the list and the destructor empties its
 * slot.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> v;
    return v;
}
}  // namespace

Camera::Camera() {
    // Taken before the push, so it is the slot this camera is about to fill. Removal never moves
    // other entries, which keeps the index valid for life.
    registry_index_ = static_cast<int>(cameras().size());
    cameras().push_back(this);
}

// The copy registers in a slot of its own; sharing the source's index would make one destructor
// clear the other camera's entry. The kept tangent and the refusal flag start afresh.
Camera::Camera(const Camera& o)
    : Component(o),
      field_of_view_(o.field_of_view_),
      background_color_(o.background_color_),
      aspect_(o.aspect_),
      lens_shift_(o.lens_shift_) {
    registry_index_ = static_cast<int>(cameras().size());
    cameras().push_back(this);
}

Camera::~Camera() {
    auto& v = cameras();
    // Only this slot is emptied, as erasing it would shift the later cameras' indices. With A, B
    // and C listed, destroying B leaves a gap; destroying C then drops both slots.
    if (registry_index_ >= 0 && registry_index_ < static_cast<int>(v.size()))
        v[static_cast<size_t>(registry_index_)] = nullptr;
    // Trailing empty slots are dropped so the list does not grow without bound.
    while (!v.empty() && !v.back()) v.pop_back();
}

Camera* Camera::main() {
    // Slots stand in order of creation, so the oldest eligible camera wins; emptied slots are
    // skipped.
    for (Camera* c : cameras())
        if (c && !c->is_destroy_pending() && c->is_active_and_enabled()) return c;
    return nullptr;
}

void Camera::set_field_of_view(float deg) {
    // Both ends are excluded: at 0 the view would have no height, and at 180 the tangent has no
    // finite value. A refused angle leaves the old one in force.
    if (std::isfinite(deg) && deg > 0 && deg < 180) {
        field_of_view_ = deg;
        return;
    }
    // The flag is shared with the lens shift setter, so a camera logs one refusal in total,
    // whichever setter met it first.
    if (refused_) return;
    refused_ = true;
    Log::warning("the field of view " + NumberFormat::general(deg) + " of the camera " +
                 Log::quoted(game_object() ? game_object()->name() : "?") +
                 " was refused: it must be a number between 0 and 180 degrees");
}

float Camera::plane_distance() const {
    float z = transform() ? transform()->position().z : -10.f;
    float d = -z;
    // A camera on or beyond the plane gets 0.01 instead, which keeps the view height above zero
    // for the divisions by it.
    return d > 0.01f ? d : 0.01f;
}

float Camera::tan_half_fov() const {
    // The setter accepts only angles above 0, so the initial 0 never matches and the first call
    // computes. At 60 degrees the result is about 0.577.
    if (tan_taken_at_ != field_of_view_) {
        tan_half_fov_ = std::tan(field_of_view_ * 0.5f * math::deg2rad);
        tan_taken_at_ = field_of_view_;
    }
    return tan_half_fov_;
}

float Camera::view_height() const { return 2.f * plane_distance() * tan_half_fov(); }

float Camera::aspect() const { return aspect_ > 0 ? aspect_ : aspect_for(screen_size()); }

float Camera::aspect_for(Vec2 s) const {
    if (aspect_ > 0) return aspect_;
    return s.y > 0 ? s.x / s.y : 16.f / 9.f;
}

float Camera::view_width() const { return view_height() * aspect(); }

Rect Camera::world_view_rect() const {
    Vec2 c = transform() ? transform()->position().xy() : Vec2{};
    float h = view_height(), w = h * aspect();
    // With a view 16 wide and a shift of 0.1, the left edge lies 6.4 left of the camera, which
    // then shows at viewport x 0.4.
    return {c.x + (lens_shift_.x - 0.5f) * w, c.y + (lens_shift_.y - 0.5f) * h, w, h};
}

void Camera::set_lens_shift(Vec2 s) {
    if (std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) <= 0.5f && std::fabs(s.y) <= 0.5f) {
        lens_shift_ = s;
        return;
    }
    if (refused_) return;
    refused_ = true;
    Log::warning("the lens shift (" + NumberFormat::general(s.x) + ", " + NumberFormat::general(s.y) +
                 ") of the camera " + Log::quoted(game_object() ? game_object()->name() : "?") +
                 " was refused: each part must be a number between -0.5 and 0.5");
}

Vec3 Camera::world_to_viewport_point(Vec3 p) const { return viewport_point(p, aspect()); }

Vec3 Camera::viewport_point(Vec3 p, float aspect) const {
    Vec3 c = transform() ? transform()->position() : Vec3{0, 0, -10};
    float d = p.z - c.z;
    // Avoids dividing by zero at the camera's own depth. The returned z is still the true
    // distance, negative for a point behind the camera.
    float dd = std::fabs(d) > 1e-4f ? d : 1e-4f;
    float half_h = dd * tan_half_fov();
    float half_w = half_h * aspect;
    return {(p.x - c.x) / (2.f * half_w) + 0.5f - lens_shift_.x,
            (p.y - c.y) / (2.f * half_h) + 0.5f - lens_shift_.y, d};
}

Vec3 Camera::viewport_to_world_point(Vec3 v) const {
    Vec3 c = transform() ? transform()->position() : Vec3{0, 0, -10};
    // At depth 0 the view has no size: every viewport point is the camera's own place.
    if (v.z == 0.f) return c;
    float half_h = v.z * tan_half_fov();
    float half_w = half_h * aspect();
    // Inverts viewport_point: the shift subtracted there is added back here. A change to one needs
    // the same change in the other.
    return {c.x + (v.x - 0.5f + lens_shift_.x) * 2.f * half_w,
            c.y + (v.y - 0.5f + lens_shift_.y) * 2.f * half_h, c.z + v.z};
}

Vec3 Camera::world_to_screen_point(Vec3 p) const { return world_to_screen_point(p, screen_size()); }

Vec3 Camera::world_to_screen_point(Vec3 p, Vec2 s) const {
    Vec3 v = viewport_point(p, aspect_for(s));
    // Screen y runs downwards: on a 1920 by 1080 output, viewport (0.5, 0.75) becomes (960, 270).
    return {v.x * s.x, (1.f - v.y) * s.y, v.z};
}

Vec3 Camera::screen_to_world_point(Vec3 p) const {
    Vec2 s = screen_size();
    return viewport_to_world_point({s.x > 0 ? p.x / s.x : 0.f, s.y > 0 ? 1.f - p.y / s.y : 0.f, p.z});
}

Vec2 Camera::viewport_to_plane(Vec2 v) const {
    return viewport_to_world_point({v.x, v.y, plane_distance()}).xy();
}

Vec2 Camera::screen_to_plane(Vec2 p) const {
    return screen_to_world_point({p.x, p.y, plane_distance()}).xy();
}

// Height alone is enough: when the aspect is the screen's, the width gives the same ratio.
float Camera::pixels_per_unit() const { return screen_size().y / view_height(); }

}  // namespace engine
