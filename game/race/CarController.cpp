/*
 * Turns the steering axis and the touch pedals into motor speed, torques, engine pitch and
 * effects. Each physics step reads the axis once, eases a working copy of the joint's motor
 * towards its target and writes it back, then adds the torques. The values behind this come from
 * other moments of the frame: update() takes the ground contact, the end-of-frame routine derives
 * the airborne flag from it, and late_update() measures the signed speed that the next step
 * compares with its limits. start() must run first: it finds the joint and keeps the base power
 * and drag.
 */
#include "game/race/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/SoundManager.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/double_auto_mass.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/upgrade_steps.h"
#include "game/race/wheel_under_ground_detect.h"
#include "game/services/AdsHandler.h"
#include "game/ui/destroy_after_seconds.h"

namespace game {

float CarController::fly_distance = 0;
std::string CarController::track_rotate_speed_str;
std::string CarController::track_rotate_force;

namespace {
// x moved towards y by the fraction r (clamped to 0..1) of the way.
float approach(float x, float y, float r) { return x + (y - x) * engine::math::clamp01(r); }
float horizontal() { return engine::Input::get_axis(engine::Axis::Horizontal); }
}  // namespace

engine::Rigidbody2D* CarController::body() const { return get_component<engine::Rigidbody2D>(); }

engine::GameObject* CarController::wheels() const {
    engine::Transform* root = transform()->parent();
    return root ? helper::get_child(root->game_object(), "Wheels") : nullptr;
}

// Scales forces with the body's mass: 10 gives 1 and 15 gives 1.5, so a heavier body gets a
// proportionally larger push. Without a body the result is 0, and so is whatever is multiplied by
// it.
float CarController::mass_factor() const {
    engine::Rigidbody2D* rb = body();
    return rb ? rb->mass() / 10.f : 0.f;
}

bool CarController::gas() const { return pedals().gas; }

bool CarController::reverse() const { return pedals().reverse; }

CarController::Pedals CarController::pedals() const { return pedals_for(horizontal()); }

CarController::Pedals CarController::pedals_for(float axis) const {
    const bool forward = axis > 0.f || touch_input > 0.f;
    return {forward, !forward && (axis < 0.f || touch_input < 0.f)};
}

float CarController::tilt() const { return engine::math::wrap360(transform()->local_rotation()); }

// The bounds are strict and the tilt is already wrapped, so a body turned to -40 reads 320 and
// counts as nose down, while exactly 30, 180 or 330 is neither.
bool CarController::nose_up_at(float tilt) { return tilt > 30.f && tilt < 180.f; }

bool CarController::nose_down_at(float tilt) { return tilt > 180.f && tilt < 330.f; }

bool CarController::nose_up() const { return nose_up_at(tilt()); }

bool CarController::nose_down() const { return nose_down_at(tilt()); }

bool CarController::support_may_apply(Pedals p) const {
    return is_need_support_force && (p.gas || p.reverse) && is_grounded;
}

// Makes the same tests as support_torque() but gives no size. A change to one belongs in the other
// too, or the developer text would disagree with the torque applied.
bool CarController::support_needed(Pedals p) const {
    if (!support_may_apply(p)) return false;
    const float t = tilt();
    return nose_up_at(t) || nose_down_at(t);
}

float CarController::air_control_torque(Pedals p) const {
    if (!is_airborne) return 0.f;
    if (p.gas) return RotateForce_for_MASS_10 * mass_factor();
    if (p.reverse) return -RotateForce_for_MASS_10 * mass_factor();
    return 0.f;
}

float CarController::support_torque(Pedals p) const {
    if (!support_may_apply(p)) return 0.f;
    // The tilt is read once for both tests: every physics step asks.
    const float t = tilt();
    // The torque works against the tilt: negative at 40, positive at 320. From 330 through level
    // to 30 there is none, so a slight slope is not corrected.
    if (nose_up_at(t)) return -support_force();
    if (nose_down_at(t)) return support_force();
    return 0.f;
}

float CarController::support_force() const {
    return upgrade_steps::ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1 / 5.f * mass_factor() * percent_force_support;
}

// A copy (the wreck) neither drives, boosts nor remembers the original's contact with the ground.
void CarController::reset_runtime_state() {
    speed = 0;
    touch_input = 0;
    is_grounded = false;
    is_airborne = false;
    is_boosting = false;
    last_attitude_fix_time = 0;
    last_rpm_percent = 0;
}

void CarController::awake() {
    take_instance();
    // A video's pause mutes the car on the road.
    ad_pause_ = AdsHandler::on_ad_pause.connect([this](bool paused) {
        // A car that is no longer the instance can still be connected, so it has to ignore the
        // pause itself.
        if (!is_instance()) return;
        if (paused)
            Mute();
        else
            Unmute();
    });
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->transform()->position();
        cam->transform()->set_position({p.x, p.y, -cameraDistance});
    }
    if (auto* s = get_component<engine::AudioSource>()) s->set_enabled(false);
}

void CarController::start() {
    for (engine::WheelJoint2D* j : game_object()->get_components<engine::WheelJoint2D>())
        if (j->use_motor()) motorWheel = j;

    // One trigger probe per wheel, a copy of the wheel placed as its child.
    if (engine::GameObject* w = wheels()) {
        std::vector<engine::Transform*> list = w->transform()->children();
        for (engine::Transform* wheel : list) {
            engine::GameObject* probe = engine::instantiate(wheel->game_object(), wheel);
            if (!probe) continue;
            // As a child the probe already takes on the wheel's scale. A copy that kept a scale of
            // 0.5 under a wheel of 0.5 would end up at 0.25 instead of matching the wheel.
            probe->transform()->set_local_scale({1, 1, 1});
            if (auto* rb = probe->get_component<engine::Rigidbody2D>()) {
                // Destruction can stay pending for a while, so the copied body is first taken out
                // of the simulation and cannot move the probe meanwhile.
                rb->set_simulated(false);
                engine::destroy(rb);
            }
            probe->add_component<wheel_under_ground_detect>();
            if (auto* c = probe->get_component<engine::CircleCollider2D>()) {
                c->set_is_trigger(true);
                if (wheel_probe_filter) c->set_filter(*wheel_probe_filter);
            }
        }
    }

    engine::Rigidbody2D* rb = body();
    if (rb && centerOfMass) rb->set_center_of_mass(centerOfMass->local_position().xy());
    if (auto* j = motorWheel.get()) motor = j->motor();
    start_routine(ground_probe());
    EngineSoundS = get_component<engine::AudioSource>();
    // Each physics step sets motorPower from this value again, so a change to motorPower made
    // after start does not last.
    base_motor_power = motorPower;
    if (auto* p = wheelParticle.get()) p->set_emission_enabled(false);
    if (auto* s = smoke.get()) s->set_emission_enabled(false);
    if (rb) base_angular_drag = rb->angular_drag();
    if (!get_component<ground_trigger_v1>()) game_object()->add_component<ground_trigger_v1>();
    if (!get_component<double_auto_mass>()) game_object()->add_component<double_auto_mass>();
}

engine::Routine CarController::ground_probe() {
    for (;;) {
        co_await engine::end_of_frame();
        // The height is read only in a flight that was noted before this frame ended: one noted next frame
        // starts its clock then, too late to be shown in that frame. Until then the cast is left out, but
        // the world is still brought in line now, as the cast does, so the physics steps take the same
        // changes at the same moments.
        if (!ground_trigger_v1::air_noted) {
            if (engine::Physics2D* world = engine::Physics2D::instance()) world->sync();
            // Until this runs, the two flags can disagree: a car that has just left the ground is
            // no longer grounded and not yet airborne, so it gets neither the support torque nor
            // air control.
            is_airborne = !is_grounded;
            continue;
        }
        engine::Vec2 p = transform()->position().xy();
        auto hit = engine::Physics2D::raycast(p, {0, -1}, 1000.f, engine::Physics2D::kDefaultRaycastLayers);
        // Without a hit within 1000 the height is taken to y = 0, so a body at y 12 over nothing
        // gives 12. A frame that skips the cast keeps the last height.
        engine::Vec2 point = hit ? hit->point : engine::Vec2{0, 0};
        fly_distance = std::fabs(point.y - p.y);
        is_airborne = !is_grounded;
    }
}

void CarController::update() {
    attitude_correction();
    write_developer_texts();
    is_grounded = !ground_trigger_v1::is_fly();
}

void CarController::fixed_update() { physics_step(engine::Time::fixed_delta_time()); }

void CarController::physics_step(float dt) {
    // speed is signed, so this limit acts on forward driving: at 15 with a maxSpeed of 14 the
    // power is 0, at -15 it is not. The line also gives back the power that ResetCar() cut.
    motorPower = speed > maxSpeed ? 0.f : base_motor_power;

    // The steering axis is read once for the step: nothing in the step moves it. The smoke, last, sees the
    // touch input as the step leaves it.
    const float axis = horizontal();
    const Pedals pedal = pedals_for(axis);
    if (pedal.gas) {
        // Forward is a negative motor speed. With a step of 0.02 s the motor covers 0.028 of the
        // remaining way: from 0 towards -1400 it goes to -39.2. Off the ground it holds its speed.
        if (is_grounded) motor.motor_speed = approach(motor.motor_speed, -motorPower, dt * 1.4f);
        if (auto* dust = wheelParticle.get()) {
            if (is_grounded && speed < 4.3f) {
                if (auto* at = particlePosition.get()) dust->transform()->set_position(at->position());
                dust->set_emission_enabled(true);
            } else {
                dust->set_emission_enabled(false);
            }
        }
    } else if (pedal.reverse && speed < -maxSpeed) {
        // Too fast in reverse, the motor eases to 0 at a rate of 3, quicker than the 1.4 with
        // which the pedal builds speed up. The test has to come before plain reverse, which would
        // also match.
        if (is_grounded) motor.motor_speed = approach(motor.motor_speed, 0.f, dt * 3.f);
    } else if (pedal.reverse) {
        if (is_grounded) motor.motor_speed = approach(motor.motor_speed, motorPower, dt * 1.4f);
    } else {
        if (is_grounded) motor.motor_speed = approach(motor.motor_speed, 0.f, dt * decelerationSpeed);
    }
    if (auto* j = motorWheel.get()) {
        // A motor the joint already has is not set again: the world takes only changes (in the air, or at
        // full speed, the motor stays the same step after step).
        const engine::JointMotor2D m = j->motor();
        if (!(m.motor_speed == motor.motor_speed && m.max_motor_torque == motor.max_motor_torque))
            j->set_motor({motor.motor_speed, motor.max_motor_torque});
    }

    if (engine::Rigidbody2D* rb = body()) {
        if (float t = air_control_torque(pedal); t != 0.f) rb->add_torque(t);
        if (float t = support_torque(pedal); t != 0.f) rb->add_torque(t);
    }

    // Has to come before the axis copy below: the pitch follows the touch input as it stood when
    // the step began. Off mobile that copy then replaces the touch input, so a pedal call counts
    // until the first step after it.
    EngineSoundMobile();
    if (!isMobile) touch_input = axis;
    if (useSmoke)
        if (auto* s = smoke.get()) s->set_emission_enabled(pedals_for(axis).gas && speed < smokeTargetSpeed);
}

void CarController::late_update() {
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    // A length has no sign, so the pedal supplies it: 8 with the brake down becomes -8 even while
    // the car still rolls forward, and rolling backwards with no pedal stays positive.
    speed = rb->velocity().length();
    if (horizontal() < 0.f || touch_input < 0.f) speed = -speed;
}

void CarController::EngineSoundMobile() {
    engine::AudioSource* s = EngineSoundS.get();
    if (!s) return;
    float target = engine::math::clamp(touch_input * Multiplyer, minP, maxP);
    s->set_pitch(approach(s->pitch(), target, engine::Time::fixed_delta_time() * 5.f));
}

void CarController::EngineSoundEditor() {
    engine::AudioSource* s = EngineSoundS.get();
    if (!s) return;
    float target = engine::math::clamp(horizontal() * Multiplyer, minP, maxP);
    s->set_pitch(approach(s->pitch(), target, engine::Time::delta_time() * 5.f));
}

void CarController::EngineSoundMin() {
    engine::AudioSource* s = EngineSoundS.get();
    if (s && s->pitch() > minP) s->set_pitch(s->pitch() - engine::Time::delta_time() * 1.4f);
}

void CarController::ResetCar() {
    if (engine::Rigidbody2D* rb = body()) {
        rb->set_velocity({0, 0});
        rb->set_angular_velocity(0);
    }
    // The motor's own speed is left as it is, so the next step eases on from there once the power
    // is back.
    motorPower = 0;
}

float CarController::RPM_percent() {
    if (motorPower == 0.f) return last_rpm_percent;
    // The last engine upgrade step is the full scale, or 1920 when the list is missing or empty.
    // Forward speeds are negative, hence the magnitude below: -960 against 1920 gives 0.5.
    float top = 1920.f;
    if (engine::Transform* root = transform()->parent())
        if (auto* loader = root->game_object()->get_component<upgrade_steps>())
            if (!loader->engineUpgrade.empty()) top = loader->engineUpgrade.back();
    last_rpm_percent = std::fabs(motor.motor_speed) / top;
    return last_rpm_percent;
}

void CarController::Mute() {
    if (auto* s = EngineSoundS.get()) s->set_mute(true);
}

void CarController::Unmute() {
    if (auto* s = EngineSoundS.get()) s->set_mute(false);
}

void CarController::NO2_boot() { start_routine(boost()); }

// The effect hangs on the body and is only placed at the wheel, so it travels with the car without
// spinning.
void CarController::spawn_effect_at(engine::Transform* wheel, float seconds) {
    engine::GameObject* fx =
        resources_controller_v1::load_prefab_CLONE("effect/NO2_effect", transform(), true);
    if (!fx) return;
    if (wheel) fx->transform()->set_position(wheel->position());
    fx->add_component<destroy_after_seconds>()->seconds_wait = seconds;
}

// Pushes twice: up at once, then along x a quarter of a second later. At mass 10 the pushes are
// 7500 and 11250. is_boosting spans both and the two seconds after, and keeps
// attitude_correction() at work.
engine::Routine CarController::boost() {
    if (engine::Rigidbody2D* rb = body()) rb->add_force({0, 7500.f * mass_factor()});
    is_boosting = true;
    engine::GameObject* w = wheels();
    if (w && w->transform()->child_count() > 0) {
        engine::Transform* last = w->transform()->get_child(w->transform()->child_count() - 1);
        if (auto* wrb = last->game_object()->get_component<engine::Rigidbody2D>())
            wrb->add_force({0, 750.f * mass_factor()});
        std::vector<engine::Transform*> list = w->transform()->children();
        for (engine::Transform* wheel : list) spawn_effect_at(wheel, 0.25f);
    }
    co_await engine::wait_seconds(0.25);

    if (engine::Rigidbody2D* rb = body()) rb->add_force({11250.f * mass_factor(), 0});
    if (engine::GameObject* port = helper::get_child(game_object(), "NO2_port")) {
        engine::GameObject* fx =
            resources_controller_v1::load_prefab_CLONE("effect/NO2_effect", port->transform(), true);
        if (fx) {
            fx->transform()->set_local_position({0, 0, 0});
            fx->add_component<destroy_after_seconds>()->seconds_wait = 2.f;
        }
    }
    if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::play_scale(sm->no2, 1.5f);
    co_await engine::wait_seconds(2);
    is_boosting = false;
}

void CarController::attitude_correction() {
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    if (!is_boosting) {
        // The body's world takes every drag it is given at once, so a drag it already has needs no call.
        if (rb->angular_drag() != base_angular_drag) rb->set_angular_drag(base_angular_drag);
        return;
    }
    float now = engine::Time::time();
    // Each correction gives a full push, so the next one waits for more than half a second;
    // without the gap it would repeat each frame and could spin the car over.
    if (now - last_attitude_fix_time <= 0.5f) return;
    last_attitude_fix_time = now;
    // 25 - mass, never below 0: a heavy body gets no drag rather than a negative one.
    rb->set_angular_drag(std::max(0.f, 25.f - rb->mass()));
    float t = tilt();
    engine::GameObject* w = wheels();
    int n = w ? w->transform()->child_count() : 0;
    if (t > 45.f && t < 180.f) {
        // The boost drag would damp the turn, and leftover spin would add to it or fight it, so
        // both go before the torque.
        rb->set_angular_drag(base_angular_drag);
        rb->set_angular_velocity(0);
        rb->add_torque(-2500.f * mass_factor());
        if (n > 0) spawn_effect_at(w->transform()->get_child(0), 0.25f);
    } else if (t > 180.f && t < 330.f) {
        rb->set_angular_drag(base_angular_drag);
        engine::Log::info("boost attitude correction, nose down: angular velocity " +
                          engine::NumberFormat::general(rb->angular_velocity()) + " stopped");
        rb->set_angular_velocity(0);
        rb->add_torque(2500.f * mass_factor());
        if (n > 0) spawn_effect_at(w->transform()->get_child(n - 1), 0.25f);
    } else {
        // Near level the boost drag stays on and slows any rotation: 15 at mass 10.
        engine::Log::info("STOP TURQUE");
    }
}

void CarController::write_developer_texts() {
    // Only the editor's race overlay shows these lines: a player's run does not format them.
    if (!engine::Application::is_editor()) return;
    std::string line1;
    if (gas())
        line1 = is_airborne ? "rotate +" : "speed +";
    else if (reverse())
        line1 = is_airborne ? "rotate -" : "speed -";
    std::string line2;
    if (!is_need_support_force)
        line2 = "support force: OFF";
    else if (nose_up() && support_needed())
        line2 = "support: rotate -";
    else if (nose_down() && support_needed())
        line2 = "support: rotate +";
    track_rotate_speed_str = line1 + "\n" + line2;

    float t = tilt();
    // Shown from -180 to 180, so 350 reads as -10.
    float signed_tilt = t > 180.f ? t - 360.f : t;
    track_rotate_force =
        "rotate force: " + engine::NumberFormat::fixed(RotateForce_for_MASS_10 * mass_factor(), 1) +
        "\nsupport rotate force: " + engine::NumberFormat::fixed(support_force(), 1) + "(" +
        engine::NumberFormat::general(percent_force_support * 100.f) +
        "%)\nangle: " + engine::NumberFormat::fixed(signed_tilt, 0);
}

}  // namespace game
