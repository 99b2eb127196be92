#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

class b2Joint;

namespace engine {

// Motor settings: speed in degrees per second (a negative speed turns the wheel clockwise, which drives a
// vehicle towards +x), and the most torque the motor may use.
struct JointMotor2D {
    float motor_speed = 0;
    float max_motor_torque = 10000;
};

// Spring along the suspension axis. A frequency of 0 makes the suspension rigid.
struct JointSuspension2D {
    float damping_ratio = 0.7f;
    float frequency = 2;
};

// Joins the rigid body on this object to a connected body (a wheel): the wheel turns freely about the
// connected anchor and slides along `axis` on a spring; an optional motor turns it.
class WheelJoint2D : public Component {
    ENGINE_COMPONENT(WheelJoint2D)
public:
    WheelJoint2D();
    WheelJoint2D(const WheelJoint2D& o);
    ~WheelJoint2D() override;

    Rigidbody2D* connected_body() const { return connected_body_.get(); }
    void set_connected_body(Rigidbody2D* rb);
    // Anchor in this body's local frame; connected anchor in the connected body's local frame.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 a);
    Vec2 connected_anchor() const { return connected_anchor_; }
    void set_connected_anchor(Vec2 a);
    // On: the connected anchor is taken, when the joint is made, as the point where the anchor lies.
    bool auto_configure_connected_anchor() const { return auto_configure_; }
    void set_auto_configure_connected_anchor(bool a);
    // Suspension axis in this body's local frame.
    Vec2 axis() const { return axis_; }
    void set_axis(Vec2 a);
    bool enable_collision() const { return enable_collision_; }
    void set_enable_collision(bool c);

    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool m);
    JointMotor2D motor() const { return motor_; }
    void set_motor(JointMotor2D m);
    JointSuspension2D suspension() const { return suspension_; }
    void set_suspension(JointSuspension2D s);

    // Rotation speed of the wheel relative to the body, degrees per second.
    float joint_speed() const;
    // Extension of the suspension along the axis.
    float joint_translation() const;
    Rigidbody2D* attached_rigidbody() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class Physics2D;
    void settings_changed();
    Ref<Rigidbody2D> connected_body_;
    Vec2 anchor_;
    Vec2 connected_anchor_;
    bool auto_configure_ = true;
    bool connected_set_ = false;  // a connected body was given (a joint without one holds to the world)
    Vec2 axis_{0, 1};
    bool enable_collision_ = false;
    bool use_motor_ = false;
    JointMotor2D motor_;
    JointSuspension2D suspension_;

    // Physics world state, never copied.
    b2Joint* joint_ = nullptr;
    void* joint_body_a_ = nullptr;
    void* joint_body_b_ = nullptr;
    unsigned version_ = 1;
    unsigned built_version_ = 0;
    // The world this component joined when it was made (null when none was running, or once it is gone)
    // and its slot in that world's registry.
    Physics2D* world_ = nullptr;
    int registry_index_ = -1;
    // Tells the world that a setting its sync reads has changed.
    void changed();
};

}  // namespace engine
