#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;  // half the size
    Vec2 size() const { return extents * 2.f; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    // Grows the box to include a point / another box.
    void encapsulate(Vec2 p);
    void encapsulate(const Bounds2D& b);
    bool contains(Vec2 p) const;
    bool intersects(const Bounds2D& b) const;
};

// A collider's geometry in the collider's own frame (offset applied, before the object's scale).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon outline (either winding) or chain points
    Vec2 center;               // circle centre
    float radius = 0;          // circle radius
    // A chain solid from one side only: the left of the points' direction (above, for points that run
    // left to right). Otherwise a solid chain stops bodies from both sides.
    bool one_sided = false;
};

// Which colliders may touch: two colliders meet only when each one's category is in the other's
// collides_with. Everything starts in category 1 and meets every category, so a collider that sets
// nothing touches everything as before.
struct CollisionFilter2D {
    std::uint16_t category = 0x0001;
    std::uint16_t collides_with = 0xFFFF;
    bool operator==(const CollisionFilter2D&) const = default;
};

// Base of the 2D colliders. A collider attaches to the nearest Rigidbody2D on its object or up the
// hierarchy; a collider with no body anywhere above it is static. Geometry and settings may change at any
// time; the physics world picks the change up before its next step or query.
class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool t);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o);
    float friction() const { return friction_; }
    void set_friction(float f);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float b);
    float density() const { return density_; }
    void set_density(float d);
    // Contacts (solid and trigger) form only between colliders whose filters accept each other. Ray casts
    // and point queries do not look at it: they choose by layer.
    const CollisionFilter2D& filter() const { return filter_; }
    void set_filter(CollisionFilter2D f);

    // The body this collider is attached to (null for a static collider or while inactive).
    Rigidbody2D* attached_rigidbody() const;
    // World bounds of the collider's geometry as placed by its transform now.
    Bounds2D bounds() const;
    // The geometry, transformed into world coordinates.
    std::vector<ColliderShape> world_shapes() const;
    // True when the world point lies inside the collider's area (edges have none).
    bool overlap_point(Vec2 world_point) const;

    // Geometry in the collider's own frame.
    virtual void local_shapes(std::vector<ColliderShape>& out) const = 0;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

protected:
    // Marks the geometry as changed so the fixtures are rebuilt.
    void geometry_changed() { settings_changed(); }

private:
    friend class Physics2D;
    void settings_changed();
    // The body this collider attaches to, as found at a given hierarchy version; copies look again.
    struct BodyCache {
        Rigidbody2D* body = nullptr;
        std::uint64_t version = 0;
        BodyCache() = default;
        BodyCache(const BodyCache&) {}
        BodyCache& operator=(const BodyCache&) { return *this; }
    } body_cache_;
    bool is_trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    CollisionFilter2D filter_;

    // Physics world state, never copied.
    std::vector<b2Fixture*> fixtures_;
    b2Body* fixture_body_ = nullptr;  // the body the fixtures hang on
    b2Body* own_body_ = nullptr;      // static body made for a collider with no rigid body
    Rigidbody2D* built_for_ = nullptr;
    Vec3 built_pose_;  // collider pose relative to the body when built (x, y, rotation)
    Vec3 built_scale_{1, 1, 1};
    unsigned version_ = 1;
    unsigned built_version_ = 0;
    std::uint64_t synced_at_ = 0;  // transform clock when the world last matched this collider
    // Last looked at as riding its body as built (what lies between them watched for moves).
    bool rides_body_ = false;
    // The world this component joined when it was made (null when none was running, or once it is gone)
    // and its slot in that world's registry.
    Physics2D* world_ = nullptr;
    int registry_index_ = -1;
};

}  // namespace engine
