/*
 * Looks up the target once at the end of the first frame, then moves the camera after each frame's
 * updates. The zoom feeds back on itself: the camera's z set in one frame is read in the next to
 * recover the zoom then in force. That value, the last zoom, the last target x and the direction
 * history carry over between frames, so compute_zoom must run once per followed frame.
 */
#include "game/race/SmoothFollow2D.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/race/GameManager.h"

namespace game {

void SmoothFollow2D::start() { start_routine(find_target()); }

engine::Routine SmoothFollow2D::find_target() {
    co_await engine::end_of_frame();
    if (engine::GameObject* t = engine::GameObject::find_with_tag(target_tag)) target = t->transform();
}

bool SmoothFollow2D::finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float SmoothFollow2D::compute_zoom(float target_x, float camera_z) {
    // The camera rests 15 behind the zoom value, so a camera at z -17 means a zoom of -2.
    current_zoom = camera_z + 15.f;
    float z = 0;
    if (target_x > 10.f) {
        z = (target_x - last_target_x) * -25.f;
        // From zoom 0, a target that moved 0.2 asks for 0.2 * -25 = -5, but gets only 0 - 0.1 =
        // -0.1.
        if (z - last_zoom < -0.1f) z = current_zoom - 0.1f;
        if (z - last_zoom > 0.03f) z = current_zoom + 0.03f;
        // The shift drops the oldest of the five directions and frees bit 0 for this frame's.
        zoom_history <<= 1;
        zoom_history[0] = z - last_zoom < 0.f;
        if (z < -15.f) z = -15.f;
        if (z > 0.f) z = 0.f;
        // Directions that do not all agree hold the zoom where it is.
        if (zoom_history.any() && !zoom_history.all()) z = current_zoom;
    }
    last_zoom = z;
    // Updated even before x passes 10, so the first step measured beyond it is one frame's
    // movement.
    last_target_x = target_x;
    return z;
}

void SmoothFollow2D::late_update() {
    engine::Transform* t = target.get();
    if (!t || GameManager::IsMoveCarCenter) return;
    engine::Camera* cam = get_component<engine::Camera>();
    if (!cam) return;
    engine::Vec3 c = transform()->position();
    engine::Vec3 tp = t->position();
    // A target at no finite place moves nothing, and leaves the zoom's memory of the last frame as it
    // was: the camera waits where it is until the target is somewhere again.
    if (!finite(tp)) return refuse(*t);
    engine::Vec3 a = cam->viewport_to_world_point({position.x, position.y, 0.f});
    float z = compute_zoom(tp.x, c.z);
    zoom_offset = {0, 0, z};
    engine::Vec3 destination = c + (tp - a) + zoom_offset - engine::Vec3{0, 0, 15.f};
    engine::Vec3 moved =
        engine::math::smooth_damp(c, destination, follow_velocity, 0.f,
                                  std::numeric_limits<float>::infinity(), engine::Time::delta_time());
    if (!finite(moved)) {
        // The velocity carries into the next frame's damping, where a value that is not finite
        // would spoil later moves too.
        follow_velocity = {};
        return refuse(*t);
    }
    transform()->set_position(moved);
}

void SmoothFollow2D::refuse(const engine::Transform& t) {
    // One warning per component, since a bad target could otherwise log every frame.
    if (refused_) return;
    refused_ = true;
    engine::Log::warning("the race camera did not follow " + engine::Log::quoted(t.game_object()->name()) +
                         ": its place is not a finite number");
}

}  // namespace game
