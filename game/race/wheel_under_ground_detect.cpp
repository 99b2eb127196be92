#include "game/race/wheel_under_ground_detect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/analytics_v3.h"
#include "game/core/helper.h"

namespace game {

void wheel_under_ground_detect::update() {
    engine::Transform* probe = transform();
    // A probe at its wheel's centre (no offset from its parent, the wheel) is there already: writing the
    // same place again would only mark it moved, and the physics would look its trigger over again. This
    // is the usual frame, so it is asked first.
    if (probe->local_position() == engine::Vec3{0, 0, 0}) return;
    if (engine::Transform* wheel = probe->parent()) probe->set_position(wheel->position());
}

bool wheel_under_ground_detect::is_sunk() const {
    engine::Vec2 p = transform()->position().xy();
    auto down = engine::Physics2D::raycast(p, {0, -1}, 1000.f, engine::Physics2D::kDefaultRaycastLayers);
    float distance = down ? down->distance : 0.f;
    if (distance != 0.f) return false;
    // A ray that meets nothing also reads 0: lift only when the ground surface is really above the centre.
    auto up = engine::Physics2D::raycast(p, {0, 1}, 1000.f, engine::Physics2D::kDefaultRaycastLayers, false);
    return up && up->collider && up->collider->compare_tag("Ground");
}

void wheel_under_ground_detect::on_trigger_enter_2d(engine::Collider2D& other) {
    if (!other.compare_tag("Ground")) return;
    if (!is_sunk()) return;
    engine::Transform* wheel = transform()->parent();
    helper::LOG_EDITOR("FIX WHEEL UNDER GROUND: " + game_object()->name());
    std::string root_name;
    if (wheel && wheel->parent() && wheel->parent()->parent())
        root_name = wheel->parent()->parent()->game_object()->name();
    analytics_v3::log("FIX_WHEEL_UNDER_GROUND", game_object()->name(), root_name);
    if (wheel) {
        engine::Vec3 w = wheel->position();
        wheel->set_position({w.x, w.y + kLift, w.z});
    }
}

}  // namespace game
