#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/core/has_instance.h"

namespace engine {
class Transform;
class GameObject;
class AudioSource;
class ParticleEmitter;
class Rigidbody2D;
}  // namespace engine

namespace game {

// Drives the player's vehicle: turns the pedals into motor speed on the body's motor wheel joint, tilts the
// vehicle in the air and (with the support switch) on slopes, runs the nitro boost, probes the height above
// the ground and sets the engine pitch. Sits on the vehicle's "Body".
class CarController : public engine::Component, public has_instance<CarController> {
    ENGINE_COMPONENT(CarController)
public:
    using has_instance::Instance;
    // Height of the body above whatever lies straight below it.
    static float fly_distance;
    // Developer texts.
    static std::string track_rotate_speed_str;
    static std::string track_rotate_force;

    engine::Ref<engine::Transform> centerOfMass;
    engine::Ref<engine::WheelJoint2D> motorWheel;
    engine::JointMotor2D motor;
    float speed = 0;
    float motorPower = 1400;
    float base_motor_power = 0;
    float decelerationSpeed = 0.3f;
    float maxSpeed = 14;
    float RotateForce_for_MASS_10 = 0;
    bool is_need_support_force = false;
    // What the wheel probes made at start may touch (content): a probe reports only on ground, so it
    // need not test the vehicle's other parts or the pickups. Unset, a probe keeps its wheel's filter.
    std::optional<engine::CollisionFilter2D> wheel_probe_filter;
    float percent_force_support = 1;
    engine::Ref<engine::AudioSource> EngineSoundS;
    bool isMobile = false;
    engine::Ref<engine::ParticleEmitter> wheelParticle;
    engine::Ref<engine::Transform> particlePosition;
    bool useSmoke = false;
    engine::Ref<engine::ParticleEmitter> smoke;
    float smokeTargetSpeed = 17;
    float cameraDistance = 15;
    float Multiplyer = 3;
    float minP = 1;
    float maxP = 2.4f;
    float touch_input = 0;
    float base_angular_drag = 0;
    bool is_grounded = false;
    bool is_airborne = false;
    bool is_boosting = false;
    float last_attitude_fix_time = 0;
    float last_rpm_percent = 0;

    void reset_runtime_state() override;
    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void late_update() override;

    // Pedals.
    void Acceleration() { touch_input += 1; }
    void Brake() { touch_input -= 1; }
    void GasBrakeRelease() { touch_input = 0; }
    // Starts one nitro boost.
    void NO2_boot();
    // Stops the body dead and cuts the motor until the next physics step.
    void ResetCar();
    // The revolution gauge value; holds its last value while the motor has no power.
    float RPM_percent();
    void Mute();
    void Unmute();
    void EngineSoundMobile();
    void EngineSoundEditor();
    void EngineSoundMin();

    // Pedal state as the motor sees it.
    bool gas() const;
    bool reverse() const;
    // Both at once, from one reading of the steering axis (gas wins over reverse).
    struct Pedals {
        bool gas = false;
        bool reverse = false;
    };
    Pedals pedals() const;
    // The body's tilt, 0 <= tilt < 360.
    float tilt() const;
    bool nose_up() const;
    bool nose_down() const;
    // Mass factor: body mass / 10.
    float mass_factor() const;
    // The support torque is needed this step, and its size.
    bool support_needed() const { return support_needed(pedals()); }
    bool support_needed(Pedals p) const;
    float support_force() const;
    // The torques this physics step applies: air control (nose up under gas, down under reverse, only while
    // airborne) and the support torque against a steep tilt on the ground.
    float air_control_torque() const { return air_control_torque(pedals()); }
    float air_control_torque(Pedals p) const;
    float support_torque() const { return support_torque(pedals()); }
    float support_torque(Pedals p) const;
    // One physics step of dt seconds (the motor, air control, support torque, pitch, axis copy, smoke).
    void physics_step(float dt);
    // The boost attitude correction of one frame.
    void attitude_correction();
    void write_developer_texts();

    engine::Rigidbody2D* body() const;
    engine::GameObject* wheels() const;

private:
    engine::Connection ad_pause_;
    static bool nose_up_at(float tilt);
    static bool nose_down_at(float tilt);
    // The support switch is on and a pedal is down on the ground: the tilt decides the rest.
    bool support_may_apply(Pedals p) const;
    // The pedals for a reading of the steering axis and the touch input as it is now.
    Pedals pedals_for(float axis) const;
    engine::Routine ground_probe();
    engine::Routine boost();
    void spawn_effect_at(engine::Transform* wheel, float seconds);
};

}  // namespace game
