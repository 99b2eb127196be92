#include "game/race/camera_look_ahead.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/race/GameManager.h"
#include "game/race/SmoothFollow2D.h"

namespace game {

namespace {
// Height of the ground under x, cast down from well above `y`; none when the ray meets no ground first.
std::optional<float> ground_at(float x, float y) {
    auto hit = engine::Physics2D::raycast({x, y + 60.f}, {0, -1}, 200.f,
                                          engine::Physics2D::kDefaultRaycastLayers, false);
    if (!hit || !hit->collider || !hit->collider->compare_tag("Ground")) return std::nullopt;
    return hit->point.y;
}
}  // namespace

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
        const std::optional<float> near = ground_at(p.x + near_ahead, p.y);
        const std::optional<float> far = ground_at(p.x + far_ahead, p.y);
        // No ground read (a pickup or the air in the way): the shift holds.
        wanted =
            near && far ? shift_for_slope((*far - *near) / (far_ahead - near_ahead)) : cam->lens_shift().y;
    }
    const float now = cam->lens_shift().y;
    const float step = ease_per_second * engine::Time::delta_time();
    cam->set_lens_shift({0, now + std::clamp(wanted - now, -step, step)});
}

}  // namespace game
