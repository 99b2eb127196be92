/*
 * Holds a wheel joint's settings and hands them to the physics world this component joined.
 * Setters for the bodies, anchors, axis and collision go through settings_changed, which raises
 * version_ and tells the world. The motor setters write to a live joint directly and tell the
 * world only when there is none. Nothing here makes or destroys the Box2D joint; joint_ is just
 * used while it is set.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/FiniteArgs.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

WheelJoint2D::WheelJoint2D() { world_ = Physics2D::join(*this, registry_index_); }

// Copies the settings only. The joint, its body pointers and the version counters keep their
// initial values, so the copy starts without a joint and takes its own registry slot.
WheelJoint2D::WheelJoint2D(const WheelJoint2D& o)
    : Component(o),
      connected_body_(o.connected_body_),
      anchor_(o.anchor_),
      connected_anchor_(o.connected_anchor_),
      auto_configure_(o.auto_configure_),
      connected_set_(o.connected_set_),
      axis_(o.axis_),
      enable_collision_(o.enable_collision_),
      use_motor_(o.use_motor_),
      motor_(o.motor_),
      suspension_(o.suspension_) {
    world_ = Physics2D::join(*this, registry_index_);
}

WheelJoint2D::~WheelJoint2D() {
    if (world_) world_->leave(*this, registry_index_);
}

void WheelJoint2D::changed() {
    if (world_) world_->joint_changed(*this);
}

void WheelJoint2D::set_connected_body(Rigidbody2D* rb) {
    connected_body_ = rb;
    // Remembered apart from the reference; passing null clears it, and the joint then holds to the
    // world.
    connected_set_ = rb != nullptr;
    settings_changed();
}
void WheelJoint2D::set_anchor(Vec2 a) {
    // A refused value leaves the old anchor and version_ as they were.
    if (!finite_args(*this, "set_anchor", {a.x, a.y})) return;
    anchor_ = a;
    settings_changed();
}
void WheelJoint2D::set_connected_anchor(Vec2 a) {
    if (!finite_args(*this, "set_connected_anchor", {a.x, a.y})) return;
    connected_anchor_ = a;
    // An anchor given by hand ends the automatic one, which would otherwise take its place when
    // the joint is made.
    auto_configure_ = false;
    settings_changed();
}
void WheelJoint2D::set_auto_configure_connected_anchor(bool a) {
    auto_configure_ = a;
    settings_changed();
}
void WheelJoint2D::set_axis(Vec2 a) {
    if (!finite_args(*this, "set_axis", {a.x, a.y})) return;
    axis_ = a;
    settings_changed();
}
void WheelJoint2D::set_enable_collision(bool c) {
    enable_collision_ = c;
    settings_changed();
}
// Motor and suspension are applied to the live joint at once; the next sync keeps them in line too.
void WheelJoint2D::set_use_motor(bool m) {
    use_motor_ = m;
    if (joint_)
        static_cast<b2WheelJoint*>(joint_)->EnableMotor(m);
    else
        changed();
}
void WheelJoint2D::set_motor(JointMotor2D m) {
    if (!finite_args(*this, "set_motor", {m.motor_speed, m.max_motor_torque})) return;
    motor_ = m;
    if (joint_) {
        auto* w = static_cast<b2WheelJoint*>(joint_);
        // Box2D takes radians per second: 180 degrees per second becomes about 3.14.
        w->SetMotorSpeed(m.motor_speed * math::deg2rad);
        w->SetMaxMotorTorque(m.max_motor_torque);
    } else {
        changed();
    }
}
void WheelJoint2D::settings_changed() {
    // Raised before the world is told, so the call already sees the new number.
    ++version_;
    changed();
}
void WheelJoint2D::set_suspension(JointSuspension2D s) {
    if (!finite_args(*this, "set_suspension", {s.damping_ratio, s.frequency})) return;
    // Only a switch between sprung and rigid raises version_: going from frequency 2 to 5 does
    // not, from 2 to 0 does. Negative frequencies count as rigid.
    bool rigid_changed = (s.frequency <= 0) != (suspension_.frequency <= 0);
    suspension_ = s;
    if (rigid_changed) ++version_;
    // The spring is retuned by the next sync.
    changed();
}

// Converted back to degrees, the unit of motor_speed. Without a joint it reads 0, the same as a
// wheel at rest.
float WheelJoint2D::joint_speed() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * math::rad2deg : 0.f;
}

float WheelJoint2D::joint_translation() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointTranslation() : 0.f;
}

Rigidbody2D* WheelJoint2D::attached_rigidbody() const { return get_component<Rigidbody2D>(); }

void WheelJoint2D::awake() {}
// Switched on or off: the world makes or drops the joint at the next sync.
void WheelJoint2D::on_enable() { changed(); }
void WheelJoint2D::on_disable() { changed(); }

}  // namespace engine
