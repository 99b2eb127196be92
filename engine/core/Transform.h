#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation (degrees about z, counter-clockwise positive) and scale of an object, and its place
// in the hierarchy. Every game object has exactly one, as its first component.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() { mark_reshaped(); }
    Transform(const Transform& o);
    ~Transform() override;

    Vec3 local_position() const { return local_position_; }
    // A position, rotation or scale that is not a finite number is refused: the transform keeps what it
    // had, and the first refusal of each object is logged as a warning naming it.
    void set_local_position(Vec3 p) {
        if (!finite(p)) return refuse("local position", describe(p));
        local_position_ = p;
        mark_changed();
    }
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float deg) {
        if (!std::isfinite(deg)) return refuse("local rotation", describe(deg));
        local_rotation_ = deg;
        mark_changed();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        if (!finite(s)) return refuse("local scale", describe(s));
        local_scale_ = s;
        mark_reshaped();
    }

    // Change stamps, for caches of where things are (the physics world's copy of the colliders): every
    // change of a transform's position, rotation, scale or parent takes the next tick of one clock shared
    // by all transforms. A cache made at tick T still holds while no transform on the chain up to the
    // root changed after T, since a world pose depends on nothing else.
    static std::uint64_t change_clock() { return change_clock_; }
    std::uint64_t changed_at() const { return changed_at_; }
    bool chain_changed_since(std::uint64_t tick) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changed_at_ > tick) return true;
        return false;
    }
    // Whether the world scale may have changed after a tick: a scale or a parent changed on the chain.
    // Moves and turns leave it alone, so a collider that follows its body needs no new shape.
    bool scale_chain_changed_since(std::uint64_t tick) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->reshaped_at_ > tick) return true;
        return false;
    }
    // A cache may watch the transforms it depends on: a change of a watched transform also ticks the
    // watched clock, so while that clock stands still none of them moved, whatever else did. Watching
    // lasts as long as the transform.
    static std::uint64_t watched_change_clock() { return watched_change_clock_; }
    // Watches this transform and every one above it; those above are watched as the parents of another.
    void watch_chain() {
        watched_ = true;
        for (Transform* t = parent_; t; t = t->parent_) t->watched_ = t->watched_as_parent_ = true;
    }
    // The watched transforms that changed since the list was restarted, each once, when they are all there
    // is to know: none of them is watched as the parent of another, and they fit in the list. A cache can
    // then look at what sits on these transforms alone.
    static bool watched_changes_listed_since(std::uint64_t watched_tick) {
        return watched_listed_from_ == watched_tick && !watched_list_incomplete_;
    }
    static std::span<Transform* const> watched_changes() {
        return {watched_list_.data(), watched_list_count_};
    }
    // Empties the list; it holds the changes from the watched clock's present tick on.
    static void restart_watched_changes();
    // A second, separate watch for a collider that rides a body: the changes of the transforms between the
    // collider and the body (this one and those above it, up to but not including `until`) tick the ride
    // clock, and a change of scale or parent of any transform from this one up to the root ticks the ride
    // reshape clock.
    static std::uint64_t ride_change_clock() { return ride_change_clock_; }
    static std::uint64_t ride_reshape_clock() { return ride_reshape_clock_; }
    void watch_ride(const Transform* until) {
        for (Transform* t = this; t && t != until; t = t->parent_) t->ride_watched_ = true;
        for (Transform* t = this; t; t = t->parent_) t->ride_reshape_watched_ = true;
    }

    // Read many times a frame, mostly while nothing on the chain moved since the last read: that case is
    // answered here, from the value kept.
    Vec3 position() const {
        if (!parent_) return local_position_;
        if (world_position_at_ != 0 && !chain_changed_since(world_position_at_)) return world_position_;
        return world_position_again();
    }
    // position().z alone: the depth is worked out level by level apart from x and y, with the same steps.
    float position_z() const;
    void set_position(Vec3 p);
    // World rotation in degrees, normalised to [0, 360) like an engine's euler angle z.
    float rotation() const;
    // Unnormalised world rotation: the sum of the chain's local rotations.
    float rotation_raw() const {
        if (!parent_) return local_rotation_;
        if (world_rotation_at_ != 0 && !chain_changed_since(world_rotation_at_)) return world_rotation_;
        return world_rotation_again();
    }
    void set_rotation(float deg);
    Vec3 lossy_scale() const;
    void translate(Vec3 d) { set_position(position() + d); }

    Vec2 right() const;
    Vec2 up() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Reparents; by default keeps the world position, rotation and scale.
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform* root();
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* get_child(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names, "Panel/VehicleSelector/LevelRoot".
    Transform* find(const std::string& path) const;
    int get_sibling_index() const;
    void set_sibling_index(int i);
    void set_as_last_sibling();
    void set_as_first_sibling();
    bool is_child_of(const Transform* other) const;

    // True once a non-finite value was refused (and its warning written).
    bool refused_non_finite() const { return refused_; }

private:
    static bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    static std::string describe(Vec3 v);
    static std::string describe(float v);
    void refuse(const char* what, const std::string& value);
    friend class GameObject;
    friend class Engine;
    void mark_changed() {
        changed_at_ = ++change_clock_;
        if (watched_) watched_changed();
        if (ride_watched_) ++ride_change_clock_;
    }
    void watched_changed();
    // A change of scale or parent (or a new transform): also stamps reshaped_at_.
    void mark_reshaped() {
        mark_changed();
        reshaped_at_ = changed_at_;
        if (ride_reshape_watched_) ++ride_reshape_clock_;
    }
    inline static std::uint64_t change_clock_ = 0;
    inline static std::uint64_t ride_change_clock_ = 0;
    inline static std::uint64_t ride_reshape_clock_ = 0;
    inline static std::uint64_t watched_change_clock_ = 0;
    // The list of changed watched transforms (a fixed array: it outlives every transform), the watched
    // clock's tick when it was restarted, and whether a change was left out of it.
    inline static std::array<Transform*, 32> watched_list_{};
    inline static std::size_t watched_list_count_ = 0;
    inline static std::uint64_t watched_listed_from_ = 0;
    inline static bool watched_list_incomplete_ = false;
    std::uint64_t changed_at_ = 0;
    std::uint64_t reshaped_at_ = 0;
    bool watched_ = false;
    bool watched_as_parent_ = false;
    bool watched_listed_ = false;  // in the list of changed watched transforms
    bool ride_watched_ = false;
    bool ride_reshape_watched_ = false;
    bool refused_ = false;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The cosine and sine of the local rotation (and of its opposite), kept for the angle they were taken
    // at: most transforms turn seldom while their points are computed every frame.
    struct Turn {
        std::uint32_t angle_bits = 0;  // the angle in degrees, bit for bit (0 to begin with)
        float c = 1, s = 0;
    };
    mutable Turn turn_, inverse_turn_;
    static Vec2 rotate_cached(Vec2 v, float deg, Turn& cache) {
        const auto bits = std::bit_cast<std::uint32_t>(deg);
        if (bits != cache.angle_bits) take_turn(deg, cache);
        return {v.x * cache.c - v.y * cache.s, v.x * cache.s + v.y * cache.c};
    }
    static void take_turn(float deg, Turn& cache);
    // The world position and raw rotation computed from the chain, and kept.
    Vec3 world_position_again() const;
    float world_rotation_again() const;
    // The world position and raw rotation of a transform under a parent, as last computed, and the tick of
    // the change clock then (0: never): they hold while no transform on the chain changed after that tick,
    // and are the very numbers computing them again would give.
    mutable Vec3 world_position_{};
    mutable float world_rotation_ = 0;
    mutable std::uint64_t world_position_at_ = 0, world_rotation_at_ = 0;
};

}  // namespace engine
