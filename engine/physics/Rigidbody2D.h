#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: acts during the next physics step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

// A rigid body in the physics world. Its object's transform and the body stay in step both ways: moving
// the transform teleports the body, and after each physics step the body writes its transform.
// Mass and centre of mass are the body's own settings: they survive a change of body type, and by default
// they do not follow the colliders' densities (set_use_auto_mass(true) lets them).
class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D body_type() const { return body_type_; }
    void set_body_type(RigidbodyType2D t);
    bool is_kinematic() const { return body_type_ == RigidbodyType2D::Kinematic; }

    float mass() const;
    void set_mass(float m);
    bool use_auto_mass() const { return use_auto_mass_; }
    void set_use_auto_mass(bool a);
    // Centre of mass in the body's local frame; until set, the colliders' centroid.
    Vec2 center_of_mass() const;
    void set_center_of_mass(Vec2 local);
    // Forgets a set centre of mass and goes back to the colliders' centroid.
    void reset_center_of_mass();
    Vec2 world_center_of_mass() const;
    float inertia() const;

    float drag() const { return drag_; }
    void set_drag(float d);
    // Angular damping; a negative value acts as 0.
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float s);
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool f);

    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angular_velocity() const;
    void set_angular_velocity(float deg_per_s);
    // Velocity of a world point moving with the body.
    Vec2 get_point_velocity(Vec2 world_point) const;

    // World position and rotation (degrees) of the body.
    Vec2 position() const;
    float rotation() const;
    // Teleports the body (and its transform).
    void set_position(Vec2 p);
    void set_rotation(float deg);

    void add_force(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void add_force_at_position(Vec2 force, Vec2 world_point, ForceMode2D mode = ForceMode2D::Force);
    void add_relative_force(Vec2 local_force, ForceMode2D mode = ForceMode2D::Force);
    void add_torque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Off: the body takes no part in the simulation (no contacts, no joints) but keeps its state.
    bool simulated() const { return simulated_; }
    void set_simulated(bool s);
    bool is_awake() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class Physics2D;
    // The Box2D body, made first when the object is live and its world exists; null otherwise. Readers
    // that are const look at body_ alone and never make one.
    b2Body* ensure_body();
    // Gives the body its mass and centre of mass (and, with auto mass on, takes the mass its colliders
    // give).
    void apply_mass();

    RigidbodyType2D body_type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool use_auto_mass_ = false;
    bool has_custom_com_ = false;
    Vec2 custom_com_;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    float gravity_scale_ = 1;
    bool freeze_rotation_ = false;
    bool simulated_ = true;
    // Velocity kept while no body exists (set before the body is made, or copied from an original).
    Vec2 pending_velocity_;
    float pending_angular_velocity_ = 0;

    // Physics world state, never copied.
    b2Body* body_ = nullptr;
    Vec3 written_pose_;  // x, y, rotation last written to / read from the transform
    // Transform clock when the transform was last seen at written_pose_ (0: look again).
    std::uint64_t pose_synced_at_ = 0;
    bool mass_dirty_ = true;
    // The world this component joined when it was made (null when none was running, or once it is gone)
    // and its slot in that world's registry.
    Physics2D* world_ = nullptr;
    int registry_index_ = -1;
    // Tells the world that a setting its sync reads has changed.
    void changed();
};

}  // namespace engine
