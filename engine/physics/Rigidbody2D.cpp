/*
 * Keeps a body's settings in its own fields and carries them over to a Box2D body that ensure_body
 * makes on demand. Readers ask the Box2D body while there is one and otherwise fall back to stored
 * values or the transform. Mass, centre of mass and inertia all pass through apply_mass, which has
 * to run after any Box2D call that resets mass data. Angles are degrees in this interface and
 * radians in Box2D. Setters guarded by finite_args return before changing anything when it refuses
 * the arguments.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/FiniteArgs.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsRegistry.h"

namespace engine {

namespace {
b2BodyType to_b2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which is treated as dynamic.
    return b2_dynamicBody;
}
b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::Rigidbody2D() { world_ = Physics2D::join(*this, registry_index_); }

// The velocities are read through the accessors, so copying a moving body takes its current speed
// from Box2D rather than the source's stored pending value. The copy starts without the source's
// Box2D body and joins the current physics instance, in a slot of its own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      body_type_(o.body_type_),
      mass_(o.mass_),
      use_auto_mass_(o.use_auto_mass_),
      has_custom_com_(o.has_custom_com_),
      custom_com_(o.custom_com_),
      drag_(o.drag_),
      angular_drag_(o.angular_drag_),
      gravity_scale_(o.gravity_scale_),
      freeze_rotation_(o.freeze_rotation_),
      simulated_(o.simulated_),
      pending_velocity_(o.velocity()),
      pending_angular_velocity_(o.angular_velocity()) {
    world_ = Physics2D::join(*this, registry_index_);
}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->leave(*this, registry_index_);
}

void Rigidbody2D::changed() {
    if (world_) world_->body_changed(*this);
}

// Returns the existing body even if the object has since been switched off; the conditions below
// only stop a new one from being made. Callers must handle null.
b2Body* Rigidbody2D::ensure_body() {
    if (body_) return body_;
    if (!world_ || !game_object() || !game_object()->active_in_hierarchy() || is_destroy_pending())
        return nullptr;
    return world_->create_body_for(*this);
}

void Rigidbody2D::awake() { ensure_body(); }

// Switched on or off: the body joins or leaves the simulation at once, and the joints on it follow at the
// next sync.
void Rigidbody2D::on_enable() {
    // The body may already exist from awake, so its enabled state is set here each time, and a
    // body with simulated_ off stays out of the simulation.
    if (b2Body* b = ensure_body()) b->SetEnabled(simulated_);
    changed();
}

void Rigidbody2D::on_disable() {
    if (body_) body_->SetEnabled(false);
    changed();
}

void Rigidbody2D::set_body_type(RigidbodyType2D t) {
    if (t == body_type_) return;
    body_type_ = t;
    changed();
    if (b2Body* b = ensure_body()) {
        b->SetType(to_b2(t));
        mass_dirty_ = true;
        apply_mass();
    }
}

// Mass data from the colliders' densities (triggers excluded), then overridden by the body's own mass
// and centre of mass. Box2D resets mass data whenever fixtures or the body type change, so this runs again
// after each of those.
void Rigidbody2D::apply_mass() {
    // Worked example: two fixtures of mass 2 centred at x = 0 and x = 2, with inertias 1 and 9
    // about the body origin, give m0 = 4, c0 = (1, 0), i0 = 10 and ic0 = 10 - 4 * 1 = 6. With
    // mass_ 8 and no auto mass, ic scales to 12, and md.I becomes 12 + 8 * 1 = 20.
    if (!body_) return;
    float m0 = 0, i0 = 0;
    b2Vec2 c0(0, 0);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0 || f->IsSensor()) continue;
        b2MassData md;
        f->GetMassData(&md);
        m0 += md.mass;
        c0 += md.mass * md.center;
        i0 += md.I;
    }
    float ic0 = 0;  // inertia about the centroid
    if (m0 > 0) {
        c0 *= 1.0f / m0;
        ic0 = i0 - m0 * b2Dot(c0, c0);
    }
    // Auto mass writes the sum back into mass_, so mass() reports it for static and kinematic
    // bodies too. Without solid fixtures the stored mass stays in force.
    if (use_auto_mass_ && m0 > 0) mass_ = m0;
    float m = std::max(mass_, 1e-4f);
    b2Vec2 c = has_custom_com_ ? to_b2(custom_com_) : c0;
    float ic = m0 > 0 ? ic0 * (m / m0) : m * 0.1f;
    // Parallel axis theorem: turning about a custom centre away from the fixtures' centroid costs
    // m times the squared distance more.
    if (m0 > 0) ic += m * b2DistanceSquared(c, c0);
    if (ic <= 0) ic = m * 0.1f;
    if (body_->GetType() == b2_dynamicBody) {
        b2MassData md;
        md.mass = m;
        md.center = c;
        // SetMassData expects inertia about the body origin and subtracts this same term again, so
        // leaving it out could make the resulting inertia negative.
        md.I = ic + m * b2Dot(c, c);
        body_->SetMassData(&md);
    }
    mass_dirty_ = false;
}

float Rigidbody2D::mass() const { return mass_; }

void Rigidbody2D::set_mass(float m) {
    if (!finite_args(*this, "set_mass", {m})) return;
    mass_ = std::max(m, 1e-4f);
    changed();
    if (ensure_body()) apply_mass();
}

void Rigidbody2D::set_use_auto_mass(bool a) {
    use_auto_mass_ = a;
    changed();
    if (ensure_body()) apply_mass();
}

Vec2 Rigidbody2D::center_of_mass() const {
    if (has_custom_com_) return custom_com_;
    if (b2Body* b = body_) {
        if (b->GetType() == b2_dynamicBody) return from_b2(b->GetLocalCenter());
        // Box2D keeps a zero local centre for static and kinematic bodies, so the centroid is
        // worked out from the solid fixtures: masses 1 at x = 0 and 3 at x = 4 give x = 3.
        float m0 = 0;
        b2Vec2 c0(0, 0);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetDensity() <= 0 || f->IsSensor()) continue;
            b2MassData md;
            f->GetMassData(&md);
            m0 += md.mass;
            c0 += md.mass * md.center;
        }
        if (m0 > 0) return from_b2((1.0f / m0) * c0);
    }
    return {};
}

void Rigidbody2D::set_center_of_mass(Vec2 local) {
    if (!finite_args(*this, "set_center_of_mass", {local.x, local.y})) return;
    has_custom_com_ = true;
    custom_com_ = local;
    changed();
    if (ensure_body()) apply_mass();
}

void Rigidbody2D::reset_center_of_mass() {
    has_custom_com_ = false;
    changed();
    if (ensure_body()) apply_mass();
}

Vec2 Rigidbody2D::world_center_of_mass() const {
    if (b2Body* b = body_) return from_b2(b->GetWorldPoint(to_b2(center_of_mass())));
    return transform() ? transform()->transform_point(Vec3(center_of_mass())).xy() : center_of_mass();
}

float Rigidbody2D::inertia() const {
    if (b2Body* b = body_) {
        // GetInertia is about the body origin; taking off mass times the squared centre distance
        // gives it about the centre of mass, for example 20 - 8 * 1 = 12. A frozen rotation yields
        // 0.
        if (b->GetType() == b2_dynamicBody)
            return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    }
    return 0;
}

void Rigidbody2D::set_drag(float d) {
    if (!finite_args(*this, "set_drag", {d})) return;
    drag_ = d;
    // A negative drag stays in drag_ as given, while Box2D gets 0, since negative damping would
    // speed the body up.
    if (b2Body* b = ensure_body()) b->SetLinearDamping(std::max(0.f, d));
}

void Rigidbody2D::set_angular_drag(float d) {
    if (!finite_args(*this, "set_angular_drag", {d})) return;
    angular_drag_ = d;
    if (b2Body* b = ensure_body()) b->SetAngularDamping(std::max(0.f, d));
}

void Rigidbody2D::set_gravity_scale(float s) {
    if (!finite_args(*this, "set_gravity_scale", {s})) return;
    gravity_scale_ = s;
    if (b2Body* b = ensure_body()) b->SetGravityScale(s);
}

void Rigidbody2D::set_freeze_rotation(bool f) {
    freeze_rotation_ = f;
    changed();
    if (b2Body* b = ensure_body()) {
        b->SetFixedRotation(f);
        // SetFixedRotation makes Box2D recompute mass data from the fixtures alone, which would
        // drop a custom mass or centre until they are applied again.
        apply_mass();
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (body_) return from_b2(body_->GetLinearVelocity());
    return pending_velocity_;
}

// Without a body the value waits in pending_velocity_, where velocity() reads it back. Once a body
// exists, Box2D holds the only current value.
void Rigidbody2D::set_velocity(Vec2 v) {
    if (!finite_args(*this, "set_velocity", {v.x, v.y})) return;
    if (b2Body* b = ensure_body())
        b->SetLinearVelocity(to_b2(v));
    else
        pending_velocity_ = v;
}

float Rigidbody2D::angular_velocity() const {
    if (body_) return body_->GetAngularVelocity() * math::rad2deg;
    return pending_angular_velocity_;
}

void Rigidbody2D::set_angular_velocity(float deg) {
    if (!finite_args(*this, "set_angular_velocity", {deg})) return;
    if (b2Body* b = ensure_body())
        b->SetAngularVelocity(deg * math::deg2rad);
    else
        pending_angular_velocity_ = deg;
}

Vec2 Rigidbody2D::get_point_velocity(Vec2 p) const {
    if (body_) return from_b2(body_->GetLinearVelocityFromWorldPoint(to_b2(p)));
    return pending_velocity_;
}

Vec2 Rigidbody2D::position() const {
    if (body_) return from_b2(body_->GetPosition());
    return transform() ? transform()->position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * math::rad2deg;
    return transform() ? transform()->rotation_raw() : 0.f;
}

void Rigidbody2D::set_position(Vec2 p) {
    if (!finite_args(*this, "set_position", {p.x, p.y})) return;
    if (Transform* t = transform()) {
        Vec3 cur = t->position();
        t->set_position({p.x, p.y, cur.z});
    }
    if (b2Body* b = ensure_body()) {
        b->SetTransform(to_b2(p), b->GetAngle());
        // written_pose_ packs the position in x and y and the angle in degrees in z, so moving the
        // body must carry the old z over.
        written_pose_ = {p.x, p.y, written_pose_.z};
    }
}

void Rigidbody2D::set_rotation(float deg) {
    if (!finite_args(*this, "set_rotation", {deg})) return;
    if (Transform* t = transform()) t->set_rotation(deg);
    if (b2Body* b = ensure_body()) {
        b->SetTransform(b->GetPosition(), deg * math::deg2rad);
        written_pose_.z = deg;
    }
}

// A force acts over the next step, an impulse changes velocity at once: on a body of mass 2, an
// impulse of (4, 0) adds 2 to the x velocity immediately. Passing true wakes a sleeping body,
// which would otherwise ignore the push. With no body the call is dropped, not stored as a
// velocity would be.
void Rigidbody2D::add_force(Vec2 f, ForceMode2D mode) {
    if (!finite_args(*this, "add_force", {f.x, f.y})) return;
    b2Body* b = ensure_body();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(to_b2(f), true);
    else
        b->ApplyLinearImpulseToCenter(to_b2(f), true);
}

// The point is in world space; a push whose line misses the centre of mass also turns the body.
void Rigidbody2D::add_force_at_position(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!finite_args(*this, "add_force_at_position", {f.x, f.y, p.x, p.y})) return;
    b2Body* b = ensure_body();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForce(to_b2(f), to_b2(p), true);
    else
        b->ApplyLinearImpulse(to_b2(f), to_b2(p), true);
}

void Rigidbody2D::add_relative_force(Vec2 f, ForceMode2D mode) {
    b2Body* b = ensure_body();
    if (!b) return;
    // Turns the vector by the body's angle, so at 90 degrees (1, 0) becomes (0, 1); add_force then
    // does the finite check.
    add_force(from_b2(b->GetWorldVector(to_b2(f))), mode);
}

void Rigidbody2D::add_torque(float t, ForceMode2D mode) {
    if (!finite_args(*this, "add_torque", {t})) return;
    b2Body* b = ensure_body();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(t, true);
    else
        b->ApplyAngularImpulse(t, true);
}

void Rigidbody2D::set_simulated(bool s) {
    simulated_ = s;
    changed();
    // Only an existing body is touched. Turning simulation on for a disabled component leaves the
    // body off, and on_enable later applies the stored flag.
    if (body_) body_->SetEnabled(s && is_active_and_enabled());
}

bool Rigidbody2D::is_awake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
