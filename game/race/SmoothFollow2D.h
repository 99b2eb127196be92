#pragma once
#include <bitset>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

// The race camera: keeps the vehicle (the object tagged "Car") in view and pulls back while it drives
// forward fast, by at most 0.1 a frame outwards and 0.03 inwards, held steady by a five-frame history.
class SmoothFollow2D : public engine::Component {
    ENGINE_COMPONENT(SmoothFollow2D)
public:
    std::string target_tag = "Car";
    engine::Ref<engine::Transform> target;
    engine::Vec2 position{0.3f, 0.5f};
    engine::Vec3 follow_velocity{};
    float last_target_x = 0;
    float last_zoom = 0;
    float current_zoom = 0;
    engine::Vec3 zoom_offset{};
    // The last five zoom directions, newest in bit 0; set = outwards. It starts mixed (oldest first: in,
    // out, in, out, in), which holds the zoom until five frames in a row agree.
    std::bitset<5> zoom_history{0b01010};

    void start() override;
    void late_update() override;

    // The zoom value of this frame (0 down to -15) for a target at target_x and a camera at camera_z.
    float compute_zoom(float target_x, float camera_z);

private:
    engine::Routine find_target();
    static bool finite(engine::Vec3 v);
    void refuse(const engine::Transform& t);
    bool refused_ = false;  // the warning about a target at no finite place was written
};

}  // namespace game
