#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsRegistry.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;

// The closest hit of a ray cast.
struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
};

// The 2D physics world (Box2D): gravity (0, -9.81), 8 velocity and 3 position iterations, one step per
// fixed step. Contacts that begin or end during a step are buffered and reported after it, once per
// collider pair, to every component of both objects.
class Physics2D : public Subsystem {
public:
    // Every layer but layer 2 ("Ignore Raycast").
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    Physics2D();
    ~Physics2D() override;
    const char* name() const override { return "physics"; }

    // The physics world made last of those still alive (the running engine's), or null. A physics
    // component joins the world that is the instance when the component is made.
    static Physics2D* instance();

    // Closest hit along the ray within distance; colliders on layers outside the mask are skipped, and
    // triggers unless include_triggers. A ray that starts inside a collider's area reports it only when
    // queries_start_in_colliders is on (then at distance 0).
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               int layer_mask = kDefaultRaycastLayers,
                                               bool include_triggers = true);
    // Colliders whose area holds the point.
    static std::vector<Collider2D*> overlap_point_all(Vec2 point, int layer_mask = kDefaultRaycastLayers,
                                                      bool include_triggers = true);

    Vec2 gravity() const;
    void set_gravity(Vec2 g);
    bool queries_start_in_colliders = false;
    int velocity_iterations = 8;
    int position_iterations = 3;

    // Brings the world in line with the components (new bodies, moved transforms, changed colliders,
    // joints). Runs before every step and query; tests may call it.
    void sync();
    // One step of dt seconds and the buffered contact reports.
    void step(double dt);

    void on_fixed_step(double dt) override;
    void on_object_destroyed(GameObject& obj) override;

    b2World* world() { return world_.get(); }

    // Wall time spent inside Box2D's own step, summed since the clock was reset, for benchmarks that set
    // a frame against the physics it ran. Read only while time_steps is on (off by default: no clock is
    // read in a step). Around each step the processor's tick counter is read (a couple of instructions,
    // no system call even under a profiler, so a profiled frame counts little beyond what a game frame
    // runs); the ticks are turned into seconds by the wall clock read at the reset and at the query.
    bool time_steps = false;
    double step_seconds() const;
    long steps_timed() const { return steps_timed_; }
    void reset_step_clock();

    // Internal: called by the components.
    PhysicsRegistry& registry() { return registry_; }
    // A new component joins the instance, if any, at the end of its list: the world it joined, or null.
    template <class T>
    static Physics2D* join(T& c, int& index) {
        Physics2D* w = instance();
        if (w) {
            w->registry_.add(&c, index);
            w->rebuilt_ = true;
        }
        return w;
    }
    // A component going away leaves the world it joined, taking its Box2D objects with it.
    template <class T>
    void leave(T& c, int& index) {
        release(c);
        registry_.remove(&c, index);
        rebuilt_ = true;
    }
    // The components tell their world what changed, and the next sync applies just that: a collider's
    // shape or settings (it is rebuilt), a body's or a joint's settings.
    void collider_changed(Collider2D& c) { changed_colliders_.push_back(&c); }
    void body_changed(Rigidbody2D&) { settings_changed_ = true; }
    void joint_changed(WheelJoint2D&) { settings_changed_ = true; }
    b2Body* create_body_for(Rigidbody2D& rb);
    void release(Rigidbody2D& rb);
    void release(Collider2D& c);
    void release(WheelJoint2D& j);
    void joint_goodbye(b2Joint* j);
    void fixture_goodbye(b2Fixture* f);
    struct ContactEvent {
        bool begin = true;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Vec2 relative_velocity;  // b's velocity minus a's
        // point, normal from a to b: as many as the contact's manifold holds (at most two)
        std::array<std::pair<Vec2, Vec2>, 2> points{};
        int point_count = 0;
    };
    void push_event(const ContactEvent& e);

private:
    struct Listener;
    static std::unique_ptr<b2World> new_world(Listener& listener);
    // Forgets every component (they keep no Box2D pointer and leave no world when they go).
    void detach_all();
    // Detaches every component and frees the Box2D world whole, for an empty one.
    void drop_world();
    void sync_collider(Collider2D& c);
    void sync_joint(WheelJoint2D& j);
    void destroy_fixtures(Collider2D& c);
    void write_transforms();
    void dispatch_events();
    b2Body* ground_body();
    // What the last sync saw: the transform clock and the activation and hierarchy versions.
    struct SyncKey {
        std::uint64_t transforms = 0, activation = 0, structure = 0;
        bool operator==(const SyncKey&) const = default;
    };
    static SyncKey sync_key();
    SyncKey synced_key_;
    bool synced_ = false;
    // What was reported since the last sync: colliders whose shape or settings changed, a changed body or
    // joint setting, and components that came or went or Box2D objects the world made or dropped outside
    // a sync (after which every collider is looked at again).
    std::vector<Collider2D*> changed_colliders_;
    bool settings_changed_ = false;
    bool rebuilt_ = false;
    // Syncs the colliders of one pass and keeps those that still need a look at every sync.
    void sync_colliders(const std::vector<Collider2D*>& pass);
    // Colliders the last full pass left needing a look at every sync: those on a rigid body (it moves)
    // and any not settled. The others are static and built, or not in the world; a transform of theirs
    // is watched, so while no watched transform, activation, hierarchy or component changed, a sync
    // looks only at this list.
    std::vector<Collider2D*> unsettled_;
    std::vector<Collider2D*> pass_scratch_;  // the colliders of a pass that is not a full one
    // Every collider in unsettled_ rode its body as built when last looked at (only a sync changes that).
    bool unsettled_all_ride_ = false;
    std::uint64_t synced_watched_ = 0;
    std::uint64_t synced_ride_ = 0;          // the transforms' ride clock at the last sync
    std::uint64_t synced_ride_reshape_ = 0;  // and their ride reshape clock
    static bool settled(const Collider2D& c);
    // A collider on its body's fixtures as built, with nothing between it and the body moved and no scale
    // changed on its chain since it was last looked at: the world already holds it where it is. Asked only
    // while no activation, hierarchy, component or collider setting changed since the last sync; stamps it
    // as looked at, as sync_collider does, and watches its chain for the next rides.
    static bool rides_as_built(Collider2D& c, std::uint64_t body_owners_version);
    // The bodies the last full pass found live (active, enabled objects not being destroyed), in registry
    // order, and what that pass saw: while no activation or hierarchy changed and no Box2D object came or
    // went, the others are as that pass left them (switched off) and a sync looks only at these.
    std::vector<Rigidbody2D*> live_bodies_;
    std::uint64_t live_bodies_activation_ = 0, live_bodies_structure_ = 0;
    bool live_bodies_valid_ = false;
    // A body's mass may need applying again (its fixtures changed since the last sync).
    bool masses_dirty_ = false;
    void sync_body(Rigidbody2D& rb, b2Body& b);
    // The rigid body of every object that carries one, sorted by object and taken again whenever the
    // hierarchy changes: a collider finds its body by walking up its parents without looking through every
    // component on the way.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> body_owners_;
    std::uint64_t body_owners_version_ = 0;
    // The same pairs in registry order, as the list was last taken from, and a buffer to take them anew.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> body_owners_unsorted_, body_owners_scratch_;
    Rigidbody2D* body_on(const GameObject& g) const;

    PhysicsRegistry registry_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<ContactEvent> events_;
    // Touching fixture pairs per collider pair: one enter when it rises from 0, one exit when it falls to 0.
    // Sorted by pair; a few dozen pairs touch at a time, so a flat list costs less than a tree.
    using ColliderPair = std::pair<Collider2D*, Collider2D*>;
    std::vector<std::pair<ColliderPair, int>> pair_counts_;
    bool dispatching_ = false;
    std::vector<Ref<Component>> dispatch_targets_;
    std::uint64_t step_ticks_ = 0;
    std::uint64_t clock_reset_ticks_ = 0;
    std::int64_t clock_reset_ns_ = 0;
    long steps_timed_ = 0;
};

}  // namespace engine
