#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Transform;
class BoxCollider2D;
}  // namespace engine

namespace game {

class race_run;

// On the vehicle's body: holds the vehicle still for its first 0.6 s while it fits a trigger box around the
// whole vehicle, then tells whether the vehicle is in the air and for how long, and has the game controller
// pay the airtime bonuses.
class ground_trigger_v1 : public engine::Component {
    ENGINE_COMPONENT(ground_trigger_v1)
public:
    static constexpr float MIN_TIME_FLY = 0.3f;
    static constexpr float MIN_TIME_SHOW_EFFECT = 1.f;
    static constexpr float MIN_TIME_SHOW_EFFECT_SPECIAL = 2.f;

    // Flight state shared by every ground trigger, kept across scenes.
    static bool is_in_air;
    static float air_start_time;
    static bool air_noted;
    static bool ground_noted;
    static std::string test_str;

    // Whether each level's airtime bonus (level 2: the long flight) paid less than its window ago.
    struct wing_work_windows {
        bool level_1 = false;
        bool level_2 = false;
    };
    // The airtime bonus is the game controller's, which listens to both from when it wakes: wing_work
    // answers its windows, or nothing while there is no controller (then no flight pays); on_wing_work
    // pays a bonus.
    static inline engine::Signal<std::optional<wing_work_windows>()> wing_work;
    static inline engine::Signal<void(bool level_2)> on_wing_work;

    engine::Ref<engine::Transform> parent;
    float settle_time = 0.6f;
    float settle_start_time = 0;
    bool is_settled = false;
    // The scene's GameManager, found at start (read through race_run).
    engine::Ref<engine::Component> race_manager;
    engine::Bounds2D car_bounds;
    int fire_count = 0;
    // Ground colliders ("Ground" or "rope2D") the box touches now.
    int ground_contacts = 0;

    // In the air (no ground contact) for more than MIN_TIME_FLY since the flight was noted.
    static bool is_fly();
    // Seconds since the current flight was stamped.
    static float air_time();

    void reset_runtime_state() override;
    void start() override;
    void update() override;
    void on_trigger_enter_2d(engine::Collider2D& other) override;
    void on_trigger_exit_2d(engine::Collider2D& other) override;

    // Grows a box over every collider under root (active objects only), starting from a box of zero size at
    // the first collider's object. False when there is no collider.
    static bool fit_bounds(engine::Transform* root, engine::Bounds2D& out);
    // Fits the body's trigger box (added when missing) over the whole vehicle.
    void fit_trigger_box();
    void flight_check();

    static bool is_ground_tag(const engine::Collider2D& c);

private:
    // race_manager read as a race_run, cast again only when the manager it holds changes (a cast across
    // the manager's bases is costly and every frame asks).
    race_run* manager_run();
    const engine::Component* cast_for_ = nullptr;
    race_run* cast_run_ = nullptr;
};

}  // namespace game
