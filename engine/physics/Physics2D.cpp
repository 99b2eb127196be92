#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Triangulate.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

namespace {

// The worlds alive, oldest first; the last one is the instance.
std::vector<Physics2D*> g_worlds;

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* collider_of(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A component's transform, read in line (the world's passes read it for every collider and body).
Transform* transform_of(const Component& c) {
    GameObject* g = c.game_object();
    return g ? g->transform() : nullptr;
}

bool live(const Component* c) {
    return c && c->game_object() && !c->is_destroy_pending() && c->game_object()->active_in_hierarchy();
}

// Positions above a few thousand units lose float precision, so the tolerance grows with them.
bool same_position(Vec2 a, Vec2 b) {
    float tol = 1e-4f + 1e-6f * std::max(std::fabs(a.x) + std::fabs(a.y), 1.f);
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
bool same_angle(float a, float b) { return std::fabs(math::delta_angle(a, b)) <= 1e-3f; }

Vec2 rotate(Vec2 v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Makes a collider's fixtures on its target body, one builder per kind of shape. The shapes come in world
// coordinates and go to the body's frame; points closer than a few millimetres merge, and pieces too
// thin for the solver are left out.
class FixtureBuilder {
public:
    FixtureBuilder(b2Body* target, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
        : target_(target),
          def_(def),
          out_(out),
          origin_(from_b2(target->GetPosition())),
          angle_(target->GetAngle()) {}

    void build(const ColliderShape& sh, bool solid) {
        switch (sh.kind) {
            case ColliderShape::Kind::Circle:
                circle(sh);
                break;
            case ColliderShape::Kind::Polygon:
                polygon(sh);
                break;
            case ColliderShape::Kind::Chain:
                chain(sh, solid);
                break;
        }
    }

private:
    Vec2 to_local(Vec2 w) const { return rotate(w - origin_, -angle_); }
    std::vector<Vec2> local_points(const ColliderShape& sh, bool closed) const {
        std::vector<Vec2> pts;
        pts.reserve(sh.points.size());
        for (Vec2 p : sh.points) pts.push_back(to_local(p));
        return geometry::remove_close_points(pts, 0.006f, closed);
    }
    void add(const b2Shape& s) {
        def_.shape = &s;
        out_.push_back(target_->CreateFixture(&def_));
    }

    void circle(const ColliderShape& sh) {
        if (sh.radius <= 0) return;
        b2CircleShape s;
        s.m_p = to_b2(to_local(sh.center));
        s.m_radius = sh.radius;
        add(s);
    }

    // One convex piece when Box2D takes the outline whole, else the triangles of the outline.
    void polygon(const ColliderShape& sh) {
        std::vector<Vec2> pts = local_points(sh, true);
        if (pts.size() < 3) return;
        if (pts.size() <= b2_maxPolygonVertices && geometry::is_convex(pts)) {
            if (std::fabs(geometry::signed_area2(pts)) < 1e-5f) return;
            std::vector<b2Vec2> v;
            v.reserve(pts.size());
            for (Vec2 p : pts) v.push_back(to_b2(p));
            b2PolygonShape s;
            s.Set(v.data(), static_cast<int32>(v.size()));
            add(s);
            return;
        }
        std::vector<Vec2> tris = geometry::triangulate(pts);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            b2Vec2 v[3] = {to_b2(tris[i]), to_b2(tris[i + 1]), to_b2(tris[i + 2])};
            float area2 = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
            if (std::fabs(area2) < 1e-5f) continue;
            b2PolygonShape s;
            s.Set(v, 3);
            add(s);
        }
    }

    // Box2D chains are one-sided, solid on the right of their direction. A one-sided chain is made
    // reversed, so that its solid side is the left of the points' direction; a two-sided one gets a chain
    // in each direction, which keeps the smooth joints between edges on both sides. A trigger's chain is
    // made once (its overlap test has no side).
    void chain(const ColliderShape& sh, bool solid) {
        std::vector<Vec2> pts = local_points(sh, false);
        if (pts.size() < 2) return;
        const bool both = solid && !sh.one_sided;
        for (int dir = 0; dir < (both ? 2 : 1); ++dir) {
            std::vector<b2Vec2> v;
            v.reserve(pts.size());
            for (Vec2 p : pts) v.push_back(to_b2(p));
            if (dir == 1 || (solid && sh.one_sided)) std::reverse(v.begin(), v.end());
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            b2ChainShape s;
            s.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
            add(s);
        }
    }

    b2Body* target_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
    Vec2 origin_;
    float angle_;
};

}  // namespace

// Box2D callbacks: contacts are counted per collider pair and buffered; destroyed joints and fixtures are
// forgotten by their components.
struct Physics2D::Listener : public b2ContactListener, public b2DestructionListener {
    Physics2D* owner = nullptr;

    void contact(b2Contact* c, bool begin) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* a = collider_of(fa);
        Collider2D* b = collider_of(fb);
        if (!a || !b || a == b) return;
        ContactEvent e;
        e.begin = begin;
        e.a = a;
        e.b = b;
        if (begin && !fa->IsSensor() && !fb->IsSensor()) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            int n = c->GetManifold()->pointCount;
            b2Vec2 va(0, 0), vb(0, 0);
            b2Vec2 at = n > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
            va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
            vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
            e.relative_velocity = from_b2(vb - va);
            static_assert(b2_maxManifoldPoints <= 2, "a contact event holds two points");
            for (int i = 0; i < n && i < 2; ++i)
                e.points[static_cast<std::size_t>(e.point_count++)] = {from_b2(wm.points[i]), from_b2(wm.normal)};
        }
        owner->push_event(e);
    }
    void BeginContact(b2Contact* c) override { contact(c, true); }
    void EndContact(b2Contact* c) override { contact(c, false); }
    void SayGoodbye(b2Joint* j) override { owner->joint_goodbye(j); }
    void SayGoodbye(b2Fixture* f) override { owner->fixture_goodbye(f); }
};

std::unique_ptr<b2World> Physics2D::new_world(Listener& listener) {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    w->SetContactListener(&listener);
    w->SetDestructionListener(&listener);
    w->SetAllowSleeping(false);
    return w;
}

Physics2D::Physics2D() : listener_(std::make_unique<Listener>()) {
    listener_->owner = this;
    world_ = new_world(*listener_);
    g_worlds.push_back(this);
}

Physics2D::~Physics2D() {
    detach_all();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    g_worlds.erase(std::remove(g_worlds.begin(), g_worlds.end(), this), g_worlds.end());
}

void Physics2D::detach_all() {
    // Components that outlive the world must not touch it.
    for (Rigidbody2D* rb : registry_.bodies)
        if (rb) {
            rb->body_ = nullptr;
            rb->world_ = nullptr;
        }
    for (Collider2D* c : registry_.colliders)
        if (c) {
            c->world_ = nullptr;
            c->fixtures_.clear();
            c->fixture_body_ = nullptr;
            c->own_body_ = nullptr;
            c->built_for_ = nullptr;
            c->built_version_ = 0;
        }
    for (WheelJoint2D* j : registry_.joints)
        if (j) {
            j->world_ = nullptr;
            j->joint_ = nullptr;
            j->joint_body_a_ = j->joint_body_b_ = nullptr;
        }
    registry_ = {};
}

void Physics2D::drop_world() {
    detach_all();
    // Box2D frees a whole world without taking its fixtures out of the broad phase one by one, which
    // costs time in the square of their number while no step has run since they were made.
    world_ = new_world(*listener_);
    ground_ = nullptr;
    events_.clear();
    pair_counts_.clear();
    changed_colliders_.clear();
    unsettled_.clear();
    unsettled_all_ride_ = false;
    live_bodies_.clear();
    live_bodies_valid_ = false;
    masses_dirty_ = false;
    body_owners_.clear();
    body_owners_unsorted_.clear();
    body_owners_version_ = 0;
    settings_changed_ = false;
    rebuilt_ = false;
    synced_ = false;
}

Physics2D* Physics2D::instance() { return g_worlds.empty() ? nullptr : g_worlds.back(); }

Vec2 Physics2D::gravity() const { return from_b2(world_->GetGravity()); }
void Physics2D::set_gravity(Vec2 g) {
    if (!check(std::isfinite(g.x) && std::isfinite(g.y),
               "Physics2D.set_gravity was given (" + number_text(g.x) + ", " + number_text(g.y) + ")",
               "the old gravity is kept"))
        return;
    world_->SetGravity(to_b2(g));
}

b2Body* Physics2D::ground_body() {
    if (!ground_) {
        b2BodyDef d;
        d.type = b2_staticBody;
        ground_ = world_->CreateBody(&d);
    }
    return ground_;
}

b2Body* Physics2D::create_body_for(Rigidbody2D& rb) {
    if (rb.body_) return rb.body_;
    if (world_->IsLocked()) return nullptr;
    Transform* t = rb.transform();
    b2BodyDef d;
    switch (rb.body_type()) {
        case RigidbodyType2D::Dynamic:
            d.type = b2_dynamicBody;
            break;
        case RigidbodyType2D::Kinematic:
            d.type = b2_kinematicBody;
            break;
        case RigidbodyType2D::Static:
            d.type = b2_staticBody;
            break;
    }
    Vec2 p = t->position().xy();
    float rot = t->rotation_raw();
    d.position = to_b2(p);
    d.angle = rot * math::deg2rad;
    d.linearVelocity = to_b2(rb.velocity());
    d.angularVelocity = rb.angular_velocity() * math::deg2rad;
    d.linearDamping = std::max(0.f, rb.drag());
    d.angularDamping = std::max(0.f, rb.angular_drag());
    d.gravityScale = rb.gravity_scale();
    d.fixedRotation = rb.freeze_rotation();
    d.allowSleep = false;
    d.enabled = rb.simulated() && rb.is_active_and_enabled();
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&d);
    rb.written_pose_ = {p.x, p.y, rot};
    rebuilt_ = true;
    rb.mass_dirty_ = true;
    rb.apply_mass();
    masses_dirty_ = true;
    return rb.body_;
}

void Physics2D::push_event(const ContactEvent& e) {
    const ColliderPair key = e.a < e.b ? std::make_pair(e.a, e.b) : std::make_pair(e.b, e.a);
    auto it = std::lower_bound(pair_counts_.begin(), pair_counts_.end(), key,
                               [](const auto& entry, const ColliderPair& k) { return entry.first < k; });
    if (it == pair_counts_.end() || it->first != key) it = pair_counts_.insert(it, {key, 0});
    int& n = it->second;
    if (e.begin) {
        if (++n == 1) events_.push_back(e);
    } else {
        if (n > 0 && --n == 0) {
            pair_counts_.erase(it);
            events_.push_back(e);
        } else if (n == 0) {
            pair_counts_.erase(it);
        }
    }
}

void Physics2D::joint_goodbye(b2Joint* j) {
    rebuilt_ = true;
    auto* wj = reinterpret_cast<WheelJoint2D*>(j->GetUserData().pointer);
    if (wj && wj->joint_ == j) {
        wj->joint_ = nullptr;
        wj->joint_body_a_ = wj->joint_body_b_ = nullptr;
    }
}

void Physics2D::fixture_goodbye(b2Fixture* f) {
    rebuilt_ = true;
    Collider2D* c = collider_of(f);
    if (!c) return;
    auto& v = c->fixtures_;
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
    if (v.empty()) {
        c->fixture_body_ = nullptr;
        c->built_version_ = 0;
    }
}

void Physics2D::destroy_fixtures(Collider2D& c) {
    rebuilt_ = true;
    if (c.fixture_body_) {
        auto fixtures = c.fixtures_;
        for (b2Fixture* f : fixtures) c.fixture_body_->DestroyFixture(f);
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(c.fixture_body_->GetUserData().pointer)) {
            rb->mass_dirty_ = true;
            masses_dirty_ = true;
        }
    }
    c.fixtures_.clear();
    c.fixture_body_ = nullptr;
    c.built_for_ = nullptr;
    c.built_version_ = 0;
}

void Physics2D::release(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rebuilt_ = true;
    b2Body* b = rb.body_;
    // Colliders on this body lose their fixtures with it (the destruction listener clears them) and attach
    // elsewhere on the next sync.
    world_->DestroyBody(b);
    for (Collider2D* c : registry_.colliders)
        if (c && c->fixture_body_ == b) {
            c->fixtures_.clear();
            c->fixture_body_ = nullptr;
            c->built_for_ = nullptr;
            c->built_version_ = 0;
        }
    rb.body_ = nullptr;
    // Contacts ended by the removal may name colliders that are going too; those are purged as they go.
}

void Physics2D::release(Collider2D& c) {
    rebuilt_ = true;
    destroy_fixtures(c);
    if (c.own_body_) {
        world_->DestroyBody(c.own_body_);
        c.own_body_ = nullptr;
    }
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [&](const ContactEvent& e) { return e.a == &c || e.b == &c; }),
                  events_.end());
    pair_counts_.erase(std::remove_if(pair_counts_.begin(), pair_counts_.end(),
                                      [&](const auto& entry) {
                                          return entry.first.first == &c || entry.first.second == &c;
                                      }),
                       pair_counts_.end());
}

void Physics2D::release(WheelJoint2D& j) {
    rebuilt_ = true;
    if (j.joint_) {
        b2Joint* jj = j.joint_;
        j.joint_ = nullptr;
        world_->DestroyJoint(jj);
    }
    j.joint_body_a_ = j.joint_body_b_ = nullptr;
}

void Physics2D::on_object_destroyed(GameObject& obj) {
    // An object reported while neither it nor any of its components is marked for destruction: only the
    // engine's own end does that, naming every object before it deletes them all. The world goes whole
    // then, and the components, detached from it, go without touching Box2D.
    if (!obj.is_destroy_pending() && std::none_of(obj.components().begin(), obj.components().end(),
                                                  [](const auto& c) { return c->is_destroy_pending(); })) {
        if (!registry_.bodies.empty() || !registry_.colliders.empty() || !registry_.joints.empty())
            drop_world();
        return;
    }
    for (auto& comp : obj.components()) {
        Component* c = comp.get();
        if (!c->is_destroy_pending()) continue;
        if (auto* j = dynamic_cast<WheelJoint2D*>(c))
            release(*j);
        else if (auto* col = dynamic_cast<Collider2D*>(c))
            release(*col);
    }
    for (auto& comp : obj.components()) {
        Component* c = comp.get();
        if (!c->is_destroy_pending()) continue;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) release(*rb);
    }
}

// ---- sync ----

Physics2D::SyncKey Physics2D::sync_key() {
    const Engine& e = Engine::instance();
    return {Transform::change_clock(), e.activation_version(), e.structure_version()};
}

void Physics2D::sync() {
    if (world_->IsLocked()) return;
    // Nothing the world copies from the components changed since the last sync: it is still in line.
    const SyncKey key = sync_key();
    if (synced_ && key == synced_key_ && !rebuilt_ && !settings_changed_ && changed_colliders_.empty())
        return;
    // Only transforms that no settled collider depends on moved, and the colliders that reported a change
    // (a new shape or setting, or switched on or off): the other settled ones stay as they are. A changed
    // hierarchy moves the transforms it concerns, and a component made or gone counts as rebuilt; what it
    // leaves to check is the colliders marked for destruction, whose fixtures go at once.
    const bool quiet = synced_ && !rebuilt_ && Transform::watched_change_clock() == synced_watched_;
    const bool restructured = key.structure != synced_key_.structure;
    // Only transforms that a settled collider sits on moved (none that is the parent of one), in a
    // hierarchy that stayed as it was: those colliders and the reported and unsettled ones are looked at,
    // in creation order, as a full pass would find the others as they are.
    const bool moved_only = !quiet && synced_ && !rebuilt_ && !restructured &&
                            Transform::watched_changes_listed_since(synced_watched_);
    auto& bodies = registry_.bodies;
    auto& colliders = registry_.colliders;
    auto& joints = registry_.joints;
    auto compact = [](auto& v) {
        // Those before the first empty slot sit in their own slots already: only the ones after it move,
        // so a list without holes is left as it is, its components not even read.
        const auto hole = std::find(v.begin(), v.end(), nullptr);
        if (hole == v.end()) return;
        size_t w = static_cast<size_t>(hole - v.begin());
        for (size_t r = w + 1; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            v[w]->registry_index_ = static_cast<int>(w);
            ++w;
        }
        v.resize(w);
    };
    if (!quiet) {
        compact(bodies);
        compact(colliders);
        compact(joints);
    }

    // Most bodies of a race are parked (their objects inactive): while nothing was switched on or off and
    // the hierarchy and the world's objects stayed as they were, only the live ones are looked at.
    if (quiet && live_bodies_valid_ && key.activation == live_bodies_activation_ &&
        key.structure == live_bodies_structure_) {
        for (Rigidbody2D* rb : live_bodies_)
            if (b2Body* b = rb->ensure_body()) sync_body(*rb, *b);
    } else {
        live_bodies_.clear();
        for (Rigidbody2D* rb : bodies) {
            if (!rb->game_object()) continue;
            if (!live(rb)) {
                if (rb->body_ && rb->body_->IsEnabled()) rb->body_->SetEnabled(false);
                continue;
            }
            live_bodies_.push_back(rb);
            if (b2Body* b = rb->ensure_body()) sync_body(*rb, *b);
        }
        live_bodies_activation_ = Engine::instance().activation_version();
        live_bodies_structure_ = Engine::instance().structure_version();
        live_bodies_valid_ = true;
    }

    if (body_owners_version_ != Engine::instance().structure_version()) {
        // Most changes of the hierarchy leave every body on its object: the list is sorted again only
        // when the bodies (in registry order) are not those it was taken from.
        body_owners_scratch_.clear();
        for (Rigidbody2D* rb : bodies)
            if (rb->game_object() && !rb->is_destroy_pending())
                body_owners_scratch_.push_back({rb->game_object(), rb});
        if (body_owners_scratch_ != body_owners_unsorted_) {
            body_owners_unsorted_.swap(body_owners_scratch_);
            body_owners_ = body_owners_unsorted_;
            std::stable_sort(body_owners_.begin(), body_owners_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        body_owners_version_ = Engine::instance().structure_version();
    }
    if (quiet && restructured)
        for (Collider2D* c : colliders)
            if (c->is_destroy_pending()) changed_colliders_.push_back(c);
    if (moved_only)
        for (Transform* t : Transform::watched_changes())
            for (const auto& comp : t->game_object()->components())
                if (auto* c = component_as<Collider2D>(comp.get()); c && c->world_ == this)
                    changed_colliders_.push_back(c);
    if (!quiet && !moved_only) {
        sync_colliders(colliders);
    } else if (quiet && changed_colliders_.empty()) {
        // Nothing switched, made, gone or reported since the last sync: a collider of a driven vehicle
        // that rides its body as built needs nothing (the body carried its fixtures).
        // One that rode at the last look, with no scale or parent changed on its chain and nothing between
        // it and its body moved since, is not even looked at.
        const bool steady = !restructured && key.activation == synced_key_.activation;
        const bool unreshaped = steady && Transform::ride_reshape_clock() == synced_ride_reshape_ &&
                                Transform::ride_change_clock() == synced_ride_;
        // When every one of them rode at the last look, none is even read (each is an object of its own,
        // and a step of the world has long pushed them out of the cache).
        if (!unreshaped || !unsettled_all_ride_) {
            bool all_ride = true;
            for (Collider2D* c : unsettled_) {
                if (unreshaped && c->rides_body_) continue;
                if (!steady || !rides_as_built(*c, body_owners_version_)) sync_collider(*c);
                all_ride = all_ride && c->rides_body_;
            }
            unsettled_all_ride_ = all_ride;
        }
    } else {
        // The changed colliders join the unsettled ones, all in creation order as a full pass takes them:
        // Box2D's results depend on the order its fixtures are made in.
        auto by_slot = [](const Collider2D* a, const Collider2D* b) {
            return a->registry_index_ < b->registry_index_;
        };
        std::sort(changed_colliders_.begin(), changed_colliders_.end(), by_slot);
        std::vector<Collider2D*>& pass = pass_scratch_;
        pass.clear();
        std::merge(unsettled_.begin(), unsettled_.end(), changed_colliders_.begin(), changed_colliders_.end(),
                   std::back_inserter(pass), by_slot);
        pass.erase(std::unique(pass.begin(), pass.end()), pass.end());
        sync_colliders(pass);
    }

    bool masses_changed = false;
    if (masses_dirty_) {
        for (Rigidbody2D* rb : bodies)
            if (rb->body_ && rb->mass_dirty_) {
                rb->apply_mass();
                masses_changed = true;
            }
        masses_dirty_ = false;
    }

    // A joint needs a look only when a body came or went, the hierarchy changed, something was switched on
    // or off, a setting was reported, or a mass changed (the spring is tuned from the masses); the motor
    // setters reach a live joint at once.
    if (!quiet || restructured || rebuilt_ || settings_changed_ || masses_changed)
        for (WheelJoint2D* j : joints) sync_joint(*j);
    // Taken after the pass, so that what the pass itself changed counts as seen.
    changed_colliders_.clear();
    settings_changed_ = false;
    rebuilt_ = false;
    synced_key_ = sync_key();
    synced_watched_ = Transform::watched_change_clock();
    Transform::restart_watched_changes();
    synced_ride_ = Transform::ride_change_clock();
    synced_ride_reshape_ = Transform::ride_reshape_clock();
    synced_ = true;
}

void Physics2D::sync_colliders(const std::vector<Collider2D*>& pass) {
    unsettled_.clear();
    // A collider just checked does not count as riding its body until it is seen to.
    unsettled_all_ride_ = false;
    for (Collider2D* c : pass) {
        sync_collider(*c);
        if (!settled(*c))
            unsettled_.push_back(c);
        else if (c->game_object())
            transform_of(*c)->watch_chain();
    }
}

void Physics2D::sync_body(Rigidbody2D& rb, b2Body& b) {
    bool on = rb.simulated() && rb.enabled();
    if (b.IsEnabled() != on) b.SetEnabled(on);
    // A transform moved by the game teleports the body.
    Transform* t = rb.game_object()->transform();
    if (!t->chain_changed_since(rb.pose_synced_at_)) return;
    Vec2 p = t->position().xy();
    float r = t->rotation_raw();
    if (!same_position(p, {rb.written_pose_.x, rb.written_pose_.y}) || !same_angle(r, rb.written_pose_.z)) {
        b.SetTransform(to_b2(p), r * math::deg2rad);
        rb.written_pose_ = {p.x, p.y, r};
    }
    rb.pose_synced_at_ = Transform::change_clock();
}

bool Physics2D::rides_as_built(Collider2D& c, std::uint64_t body_owners_version) {
    Rigidbody2D* rb = c.body_cache_.body;
    if (!rb || c.body_cache_.version != body_owners_version || !rb->body_ || c.own_body_ ||
        c.fixture_body_ != rb->body_ || c.built_for_ != rb || c.built_version_ != c.version_ || c.fixtures_.empty())
        return false;
    GameObject* g = c.game_object();
    if (!g) return false;
    Transform* ct = g->transform();
    if (ct->scale_chain_changed_since(c.synced_at_)) return false;
    const Transform* bt = rb->game_object()->transform();
    for (const Transform* t = ct; t && t != bt; t = t->parent())
        if (t->changed_at() > c.synced_at_) return false;
    c.synced_at_ = Transform::change_clock();
    ct->watch_ride(bt);
    c.rides_body_ = true;
    return true;
}

bool Physics2D::settled(const Collider2D& c) {
    if (!c.game_object() || !live(&c) || !c.enabled()) return true;
    return !c.body_cache_.body && !c.built_for_ && c.own_body_ && c.fixture_body_ == c.own_body_ &&
           !c.fixtures_.empty() && c.built_version_ == c.version_;
}

Rigidbody2D* Physics2D::body_on(const GameObject& g) const {
    auto it = std::lower_bound(body_owners_.begin(), body_owners_.end(), &g,
                               [](const auto& entry, const GameObject* key) { return entry.first < key; });
    if (it == body_owners_.end() || it->first != &g) return nullptr;
    // An object with two bodies: the first in its component order, as the object itself answers.
    if (it + 1 != body_owners_.end() && (it + 1)->first == &g) return g.get_component<Rigidbody2D>();
    return it->second;
}

void Physics2D::sync_collider(Collider2D& c) {
    c.rides_body_ = false;
    if (!c.game_object()) return;
    if (!live(&c) || !c.enabled()) {
        if (!c.fixtures_.empty() || c.fixture_body_) destroy_fixtures(c);
        if (c.own_body_) {
            world_->DestroyBody(c.own_body_);
            c.own_body_ = nullptr;
        }
        return;
    }
    if (c.body_cache_.version != body_owners_version_) {
        c.body_cache_.body = nullptr;
        for (Transform* t = transform_of(c); t; t = t->parent())
            if ((c.body_cache_.body = body_on(*t->game_object()))) break;
        c.body_cache_.version = body_owners_version_;
    }
    Rigidbody2D* rb = c.body_cache_.body;
    Transform* ct = transform_of(c);
    // Unmoved since the fixtures were last checked, on the same body, with the same settings: the check
    // would find them as they are.
    if (!c.fixtures_.empty() && c.built_version_ == c.version_ && c.built_for_ == rb &&
        (rb ? rb->body_ && !c.own_body_ && c.fixture_body_ == rb->body_
            : c.own_body_ && c.fixture_body_ == c.own_body_) &&
        !ct->chain_changed_since(c.synced_at_))
        return;
    // On its body's fixtures, with its settings as built: when only the body and what is above it moved or
    // turned (nothing between the collider and the body, and no scale on the chain), the collider sits on
    // the body as built. This is the case of every collider of a driven vehicle after each step.
    if (rb && rb->body_ && !c.own_body_ && c.fixture_body_ == rb->body_ && c.built_for_ == rb &&
        c.built_version_ == c.version_ && !c.fixtures_.empty() && !ct->scale_chain_changed_since(c.synced_at_)) {
        bool moved_on_body = false;
        for (Transform* t = ct; t && t != transform_of(*rb); t = t->parent())
            if (t->changed_at() > c.synced_at_) {
                moved_on_body = true;
                break;
            }
        if (!moved_on_body) {
            c.synced_at_ = Transform::change_clock();
            return;
        }
    }
    c.synced_at_ = Transform::change_clock();
    Vec3 scale = ct->lossy_scale();
    b2Body* target = nullptr;
    Vec3 pose;  // collider pose in the target body's frame
    if (rb && rb->ensure_body()) {
        target = rb->body_;
        if (c.own_body_) {
            destroy_fixtures(c);
            world_->DestroyBody(c.own_body_);
            c.own_body_ = nullptr;
        }
        Transform* bt = transform_of(*rb);
        if (bt != ct) {
            float br = bt->rotation_raw();
            Vec2 d = ct->position().xy() - bt->position().xy();
            Vec2 rel = rotate(d, -br * math::deg2rad);
            pose = {rel.x, rel.y, math::delta_angle(br, ct->rotation_raw())};
        }
    } else {
        rb = nullptr;
        Vec2 p = ct->position().xy();
        float r = ct->rotation_raw();
        if (!c.own_body_) {
            if (c.fixture_body_) destroy_fixtures(c);
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = to_b2(p);
            d.angle = r * math::deg2rad;
            c.own_body_ = world_->CreateBody(&d);
        } else {
            b2Vec2 bp = c.own_body_->GetPosition();
            float ba = c.own_body_->GetAngle() * math::rad2deg;
            if (!same_position(p, from_b2(bp)) || !same_angle(r, ba))
                c.own_body_->SetTransform(to_b2(p), r * math::deg2rad);
        }
        target = c.own_body_;
    }

    bool rebuild = c.fixture_body_ != target || c.built_for_ != rb || c.built_version_ != c.version_ ||
                   c.fixtures_.empty() || !same_position(pose.xy(), c.built_pose_.xy()) ||
                   !same_angle(pose.z, c.built_pose_.z) || std::fabs(scale.x - c.built_scale_.x) > 1e-5f ||
                   std::fabs(scale.y - c.built_scale_.y) > 1e-5f;
    if (!rebuild) return;
    destroy_fixtures(c);

    b2FixtureDef fd;
    fd.friction = std::max(0.f, c.friction());
    fd.restitution = std::max(0.f, c.bounciness());
    fd.isSensor = c.is_trigger();
    fd.density = c.is_trigger() ? 0.f : std::max(0.f, c.density());
    fd.filter.categoryBits = c.filter().category;
    fd.filter.maskBits = c.filter().collides_with;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    FixtureBuilder builder(target, fd, c.fixtures_);
    for (const ColliderShape& sh : c.world_shapes()) builder.build(sh, !c.is_trigger());
    c.fixture_body_ = target;
    c.built_for_ = rb;
    c.built_pose_ = pose;
    c.built_scale_ = scale;
    c.built_version_ = c.version_;
    if (rb) {
        rb->mass_dirty_ = true;
        masses_dirty_ = true;
    }
}

void Physics2D::sync_joint(WheelJoint2D& j) {
    if (!j.game_object()) return;
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    bool want = live(&j) && j.enabled();
    Rigidbody2D* own = want ? j.game_object()->get_component<Rigidbody2D>() : nullptr;
    if (own) a = own->ensure_body();
    if (a) {
        Rigidbody2D* other = j.connected_body();
        if (other) {
            if (live(other)) b = other->ensure_body();
        } else if (!j.connected_set_) {
            b = ground_body();
        }
    }
    if (want && (!own || (j.connected_set_ && !j.connected_body()) || (a && a == b))) {
        // A joint that cannot join is a content mistake: it is left out of the world, said once.
        const std::string joint = "WheelJoint2D on '" + j.name() + "'";
        check(own != nullptr, joint + " has no Rigidbody2D on its object", "the joint does nothing");
        check(!own || !j.connected_set_ || j.connected_body() != nullptr,
              joint + " was connected to a body that is gone", "the joint does nothing");
        check(!a || a != b, joint + " is connected to its own body", "the joint does nothing");
    }
    if (!a || !b || a == b) {
        if (j.joint_) release(j);
        return;
    }
    if (j.joint_ && (j.joint_body_a_ != a || j.joint_body_b_ != b || j.built_version_ != j.version_))
        release(j);
    auto* w = static_cast<b2WheelJoint*>(j.joint_);
    if (!w) {
        b2WheelJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = to_b2(j.anchor());
        if (j.auto_configure_connected_anchor()) {
            j.connected_anchor_ = from_b2(b->GetLocalPoint(a->GetWorldPoint(to_b2(j.anchor()))));
        }
        d.localAnchorB = to_b2(j.connected_anchor());
        Vec2 ax = j.axis().normalized();
        if (ax.sqr_length() == 0) ax = {0, 1};
        d.localAxisA = to_b2(ax);
        d.collideConnected = j.enable_collision();
        d.enableMotor = j.use_motor();
        d.motorSpeed = j.motor().motor_speed * math::deg2rad;
        d.maxMotorTorque = j.motor().max_motor_torque;
        if (j.suspension().frequency <= 0) {
            // Rigid suspension: no spring, the wheel held at the anchor by a closed limit.
            d.enableLimit = true;
            d.lowerTranslation = 0;
            d.upperTranslation = 0;
        }
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        w = static_cast<b2WheelJoint*>(world_->CreateJoint(&d));
        j.joint_ = w;
        j.joint_body_a_ = a;
        j.joint_body_b_ = b;
        j.built_version_ = j.version_;
    }
    // Live settings: motor, and the spring from the current masses (so a mass change retunes it).
    w->EnableMotor(j.use_motor());
    w->SetMotorSpeed(j.motor().motor_speed * math::deg2rad);
    w->SetMaxMotorTorque(j.motor().max_motor_torque);
    if (j.suspension().frequency > 0) {
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, j.suspension().frequency, j.suspension().damping_ratio, a, b);
        w->SetStiffness(stiffness);
        w->SetDamping(damping);
    } else {
        w->SetStiffness(0);
        w->SetDamping(0);
    }
}

// ---- step ----

namespace {

// The processor's tick counter where there is one (it runs at a constant rate on the machines the game
// is benchmarked on, as Google Benchmark's own cycle clock assumes), else the monotonic clock.
std::uint64_t step_ticks_now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

std::int64_t wall_ns_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Physics2D::reset_step_clock() {
    step_ticks_ = 0;
    steps_timed_ = 0;
    clock_reset_ns_ = wall_ns_now();
    clock_reset_ticks_ = step_ticks_now();
}

double Physics2D::step_seconds() const {
    const std::uint64_t ticks = step_ticks_now() - clock_reset_ticks_;
    const std::int64_t ns = wall_ns_now() - clock_reset_ns_;
    if (ticks == 0 || ns <= 0) return 0;
    return static_cast<double>(step_ticks_) * (static_cast<double>(ns) * 1e-9 / static_cast<double>(ticks));
}

void Physics2D::on_fixed_step(double dt) { step(dt); }

void Physics2D::step(double dt) {
    sync();
    if (time_steps) {
        const std::uint64_t t0 = step_ticks_now();
        world_->Step(static_cast<float>(dt), velocity_iterations, position_iterations);
        step_ticks_ += step_ticks_now() - t0;
        ++steps_timed_;
    } else {
        world_->Step(static_cast<float>(dt), velocity_iterations, position_iterations);
    }
    write_transforms();
    dispatch_events();
}

void Physics2D::write_transforms() {
    // Right after a sync only the live bodies can be switched on in the world (the others were switched
    // off by a pass that saw nothing change since), so those are all there is to read.
    for (Rigidbody2D* rb : live_bodies_valid_ && synced_ ? live_bodies_ : registry_.bodies) {
        if (!rb || !rb->body_ || !rb->body_->IsEnabled() || rb->is_destroy_pending()) continue;
        if (rb->body_->GetType() == b2_staticBody) continue;
        Transform* t = transform_of(*rb);
        if (!t) continue;
        b2Vec2 p = rb->body_->GetPosition();
        const b2Vec2 v = rb->body_->GetLinearVelocity();
        if (!std::isfinite(p.x + p.y + rb->body_->GetAngle() + v.x + v.y + rb->body_->GetAngularVelocity())) {
            // The step left the body at no finite place: it goes back to where it was last written,
            // stopped, instead of carrying the fault to its transform, the camera and what reads them.
            check(false, "the world's step left the body on " + Log::quoted(rb->game_object()->name()) +
                             " at no finite place",
                  "it is put back where it was, stopped");
            const Vec3 back = rb->written_pose_;
            rb->body_->SetTransform({back.x, back.y}, back.z * math::deg2rad);
            rb->body_->SetLinearVelocity({0, 0});
            rb->body_->SetAngularVelocity(0);
            continue;
        }
        float deg = math::wrap360(rb->body_->GetAngle() * math::rad2deg);
        t->set_position({p.x, p.y, t->position_z()});
        t->set_rotation(deg);
        rb->written_pose_ = {p.x, p.y, deg};
        // A root transform now holds exactly the written pose; one under a parent is checked again, since
        // its world pose is computed back with rounding (and a parent written later moves it).
        if (!t->parent()) rb->pose_synced_at_ = Transform::change_clock();
    }
}

void Physics2D::dispatch_events() {
    if (dispatching_ || events_.empty()) return;
    dispatching_ = true;
    auto events = std::move(events_);
    events_.clear();
    // The receivers of one side, taken before any is called (a callback may add components); the list is
    // the world's, kept from one delivery to the next (no delivery runs inside another).
    std::vector<Ref<Component>>& targets = dispatch_targets_;
    auto deliver = [&targets](Collider2D* self, Collider2D* other, const ContactEvent& e, bool self_is_a,
                              bool trigger) {
        GameObject* g = self->game_object();
        if (!g || !g->active_in_hierarchy()) return;
        targets.clear();
        for (auto& c : g->components()) targets.emplace_back(c.get());
        Collision2D col;
        if (!trigger) {
            col.collider = other;
            col.other_collider = self;
            col.rigidbody = other->attached_rigidbody();
            col.other_rigidbody = self->attached_rigidbody();
            col.game_object = other->game_object();
            col.relative_velocity = self_is_a ? e.relative_velocity : -e.relative_velocity;
            for (int i = 0; i < e.point_count; ++i) {
                const auto& [p, n] = e.points[static_cast<std::size_t>(i)];
                col.contacts.push_back({p, self_is_a ? -n : n, 0.f});
            }
        }
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || c->is_destroy_pending()) continue;
            if (trigger) {
                if (e.begin)
                    c->on_trigger_enter_2d(*other);
                else
                    c->on_trigger_exit_2d(*other);
            } else {
                if (e.begin)
                    c->on_collision_enter_2d(col);
                else
                    c->on_collision_exit_2d(col);
            }
        }
    };
    for (const ContactEvent& e : events) {
        // Colliders stay alive during dispatch: destruction is deferred to the end of the frame.
        bool trigger = e.a->is_trigger() || e.b->is_trigger();
        deliver(e.a, e.b, e, true, trigger);
        deliver(e.b, e.a, e, false, trigger);
    }
    targets.clear();
    dispatching_ = false;
}

// ---- queries ----

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layer_mask,
                                               bool include_triggers) {
    Physics2D* ph = instance();
    if (!ph) return std::nullopt;
    Vec2 dir = direction.normalized();
    if (dir.sqr_length() == 0 || !(distance >= 0)) return std::nullopt;
    ph->sync();
    float len = std::isfinite(distance) ? distance : 1e6f;
    auto accept = [&](b2Fixture* f) {
        Collider2D* c = collider_of(f);
        if (!c || !c->game_object()) return false;
        if (!include_triggers && f->IsSensor()) return false;
        int layer = c->game_object()->layer();
        return layer >= 0 && layer < 32 && (layer_mask & (1 << layer)) != 0;
    };
    if (ph->queries_start_in_colliders) {
        struct Query : b2QueryCallback {
            b2Vec2 p;
            std::function<bool(b2Fixture*)> accept;
            b2Fixture* found = nullptr;
            bool ReportFixture(b2Fixture* f) override {
                if (f->GetShape()->GetType() == b2Shape::e_chain ||
                    f->GetShape()->GetType() == b2Shape::e_edge)
                    return true;
                if (accept(f) && f->TestPoint(p)) {
                    found = f;
                    return false;
                }
                return true;
            }
        } q;
        q.p = to_b2(origin);
        q.accept = accept;
        b2AABB box;
        box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
        box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
        ph->world_->QueryAABB(&q, box);
        if (q.found) {
            RaycastHit2D h;
            h.point = origin;
            h.normal = -dir;
            h.collider = collider_of(q.found);
            h.rigidbody = h.collider->attached_rigidbody();
            return h;
        }
    }
    // The world's own ray cast, walking the broad phase as it does, except that an edge of a chain is met
    // from either side: a one-sided chain (ground) is still found by a ray from below it.
    struct Cast {
        const b2BroadPhase* broad_phase = nullptr;
        std::function<bool(b2Fixture*)> accept;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float RayCastCallback(const b2RayCastInput& input, int32 proxy_id) {
            auto* proxy = static_cast<b2FixtureProxy*>(broad_phase->GetUserData(proxy_id));
            b2Fixture* f = proxy->fixture;
            b2RayCastOutput out;
            bool hit = false;
            if (f->GetType() == b2Shape::e_chain) {
                b2EdgeShape edge;
                static_cast<const b2ChainShape*>(f->GetShape())->GetChildEdge(&edge, proxy->childIndex);
                edge.m_oneSided = false;
                hit = edge.RayCast(&out, input, f->GetBody()->GetTransform(), 0);
            } else {
                hit = f->RayCast(&out, input, proxy->childIndex);
            }
            if (!hit) return input.maxFraction;
            if (!accept(f)) return -1;
            const float fr = out.fraction;
            if (fr <= fraction) {
                best = f;
                point = (1.0f - fr) * input.p1 + fr * input.p2;
                normal = out.normal;
                fraction = fr;
            }
            return fr;
        }
    } cast;
    cast.broad_phase = &ph->world_->GetContactManager().m_broadPhase;
    cast.accept = accept;
    b2Vec2 p1 = to_b2(origin), p2 = to_b2(origin + dir * len);
    if (len <= 0) return std::nullopt;
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    cast.broad_phase->RayCast(&cast, input);
    if (!cast.best) return std::nullopt;
    RaycastHit2D h;
    h.point = from_b2(cast.point);
    h.normal = from_b2(cast.normal);
    h.fraction = cast.fraction;
    h.distance = cast.fraction * len;
    h.collider = collider_of(cast.best);
    h.rigidbody = h.collider->attached_rigidbody();
    return h;
}

std::vector<Collider2D*> Physics2D::overlap_point_all(Vec2 point, int layer_mask, bool include_triggers) {
    std::vector<Collider2D*> out;
    Physics2D* ph = instance();
    if (!ph) return out;
    ph->sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        int mask;
        bool triggers;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = collider_of(f);
            if (!c || !c->game_object() || (!triggers && f->IsSensor())) return true;
            int layer = c->game_object()->layer();
            if (layer < 0 || layer >= 32 || (mask & (1 << layer)) == 0) return true;
            if (f->TestPoint(p) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return true;
        }
    } q;
    q.p = to_b2(point);
    q.mask = layer_mask;
    q.triggers = include_triggers;
    q.out = &out;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
    ph->world_->QueryAABB(&q, box);
    return out;
}

}  // namespace engine
