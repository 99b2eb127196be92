/*
 * Keeps each object's local pose and parent link, and derives world values by walking up the
 * parents. Setters of world values convert into the parent's space, store the local result and
 * stamp the change; the stamps tell when kept world positions and rotations are stale. Watched
 * transforms also enter a fixed list of raw pointers shared by all transforms, which the
 * destructor and the restart keep in step with each transform's own flag. Changes of parent or
 * sibling order also tell the Engine that the structure changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace engine {

// Takes only the local pose: parent, children, watches and kept world values start out empty, and
// the copy gets a stamp of its own.
Transform::Transform(const Transform& o)
    : Component(o),
      local_position_(o.local_position_),
      local_rotation_(o.local_rotation_),
      local_scale_(o.local_scale_) {
    mark_reshaped();
}

// The shared list holds raw pointers, so a listed transform must take itself out before it goes.
Transform::~Transform() {
    if (!watched_listed_) return;
    auto* end = watched_list_.begin() + watched_list_count_;
    watched_list_count_ =
        static_cast<std::size_t>(std::remove(watched_list_.begin(), end, this) - watched_list_.begin());
}

// The clock ticks on each change, even when the transform is already listed. The list holds 32; a
// further one is left out and the list marked incomplete, so that readers do not rely on it.
void Transform::watched_changed() {
    ++watched_change_clock_;
    if (watched_as_parent_) watched_list_incomplete_ = true;
    if (watched_listed_) return;
    if (watched_list_count_ == watched_list_.size()) {
        watched_list_incomplete_ = true;
        return;
    }
    watched_list_[watched_list_count_++] = this;
    watched_listed_ = true;
}

void Transform::restart_watched_changes() {
    // The flags are cleared through the list, so this must come before the count is set to zero; a
    // flag left set would keep that transform out of later lists.
    for (std::size_t i = 0; i < watched_list_count_; ++i) watched_list_[i]->watched_listed_ = false;
    watched_list_count_ = 0;
    watched_list_incomplete_ = false;
    watched_listed_from_ = watched_change_clock_;
}

namespace {
Vec2 rotate(Vec2 v, float deg) {
    float r = deg * math::deg2rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// rotate_cached does the same arithmetic as rotate, with the cosine and sine taken again (here) only when
// the angle changed.
void Transform::take_turn(float deg, Turn& cache) {
    float r = deg * math::deg2rad;
    cache.c = std::cos(r);
    cache.s = std::sin(r);
    // Comparing bits makes -0 and 0 different angles, so the kept pair is the one this exact angle
    // gives.
    cache.angle_bits = std::bit_cast<std::uint32_t>(deg);
}

// Scales, turns, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and about (5, 2, 0).
Vec3 Transform::transform_point(Vec3 p) const {
    Vec3 scaled{p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
    Vec2 r = rotate_cached(scaled.xy(), local_rotation_, turn_);
    Vec3 local{r.x + local_position_.x, r.y + local_position_.y, scaled.z + local_position_.z};
    return parent_ ? parent_->transform_point(local) : local;
}

// Undoes transform_point in the opposite order, outermost parent first. An axis with scale zero
// cannot be undone and gives 0. The opposite angle has its own cache, so calls in both directions
// do not displace each other's sine and cosine.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
    Vec3 d = in_parent - local_position_;
    Vec2 r = rotate_cached(d.xy(), -local_rotation_, inverse_turn_);
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {safe(r.x, local_scale_.x), safe(r.y, local_scale_.y), safe(d.z, local_scale_.z)};
}

// Needs a parent; position() answers for a root itself. The stamp is the present tick, so a later
// change on the chain has a greater one and makes the value stale.
Vec3 Transform::world_position_again() const {
    world_position_ = parent_->transform_point(local_position_);
    world_position_at_ = change_clock_;
    return world_position_;
}

float Transform::position_z() const {
    float z = local_position_.z;
    // Local z 1 under a parent with z scale 2 and z position 3 gives 1 * 2 + 3 = 5.
    for (const Transform* t = parent_; t; t = t->parent_) z = z * t->local_scale_.z + t->local_position_.z;
    return z;
}

void Transform::set_position(Vec3 p) {
    // Checked before the conversion as well, because a parent scale of zero would turn a NaN into
    // 0 and hide it. The second check catches an overflow from dividing by a tiny scale.
    if (!finite(p)) return refuse("position", describe(p));
    const Vec3 local = parent_ ? parent_->inverse_transform_point(p) : p;
    if (!finite(local)) return refuse("position", describe(p));
    local_position_ = local;
    mark_changed();
}

float Transform::world_rotation_again() const {
    world_rotation_ = parent_->rotation_raw() + local_rotation_;
    world_rotation_at_ = change_clock_;
    return world_rotation_;
}

float Transform::rotation() const { return math::wrap360(rotation_raw()); }

void Transform::set_rotation(float deg) {
    // Uses unwrapped angles: asking for 10 under a parent at 350 stores -340, and the raw sum is
    // 10 again.
    const float local = parent_ ? deg - parent_->rotation_raw() : deg;
    if (!std::isfinite(local)) return refuse("rotation", describe(deg));
    local_rotation_ = local;
    mark_changed();
}

std::string Transform::describe(float v) { return NumberFormat::general(v); }

std::string Transform::describe(Vec3 v) {
    return "(" + describe(v.x) + ", " + describe(v.y) + ", " + describe(v.z) + ")";
}

void Transform::refuse(const char* what, const std::string& value) {
    if (refused_) return;
    refused_ = true;
    GameObject* go = game_object();
    Log::warning("the " + std::string(what) + " " + value + " of " + Log::quoted(go ? go->name() : "?") +
                 " is not a finite number and was refused; the object keeps its place");
}

// Multiplies scales axis by axis and leaves rotation out, so a turned child of an unevenly scaled
// parent gets only an approximate world scale.
Vec3 Transform::lossy_scale() const {
    if (!parent_) return local_scale_;
    Vec3 p = parent_->lossy_scale();
    return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

Vec2 Transform::right() const { return rotate({1, 0}, rotation_raw()); }
Vec2 Transform::up() const { return rotate({0, 1}, rotation_raw()); }

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_ || parent == this) return;
    // The walks up the parents end only at a null parent, so a cycle would make them endless.
    if (parent && parent->is_child_of(this)) return;  // would make a cycle
    // World pose and active state are read while the old parent is still linked; afterwards they
    // would describe the new place.
    Vec3 wp = position();
    float wr = rotation_raw();
    Vec3 ws = lossy_scale();
    GameObject* go = game_object();
    bool was_active = go->active_in_hierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    mark_reshaped();
    Engine::instance().bump_structure();
    if (world_position_stays) {
        set_position(wp);
        set_rotation(wr);
        if (parent_) {
            Vec3 ps = parent_->lossy_scale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's
            // scale is zero, the world value is stored as it is.
            auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
            local_scale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        } else {
            local_scale_ = ws;
        }
        // The scale was written directly, without its setter, so the change is stamped here.
        mark_reshaped();
    }
    if (parent_) Engine::instance().move_to_scene(go, parent_->game_object()->scene());
    // A root counts as active only outside an asset scene; a child also needs an active parent.
    // The switch comes last, when links, pose and scene are set.
    bool should_be_active = go->active_self() && (parent_ ? parent_->game_object()->active_in_hierarchy()
                                                          : !go->scene()->is_asset());
    if (should_be_active && !was_active) Engine::instance().activate_hierarchy(go);
    if (!should_be_active && was_active) Engine::instance().deactivate_hierarchy(go);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::get_child(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Empty parts are skipped, so an empty path gives this transform. The first child that matches is
// taken for good: if it lacks the rest of the path, a later sibling of the same name is not tried.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* c : cur->children_)
                if (c->game_object()->name() == part && !c->game_object()->is_destroy_pending()) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::get_sibling_index() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::set_sibling_index(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts among the other siblings: moving A to 1 in A,
    // B, C gives B, A, C, and anything too large means last.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
    // The order of children is part of the hierarchy that kept look-ups answer from.
    if (Engine::exists()) Engine::instance().bump_structure();
}

void Transform::set_as_last_sibling() {
    if (parent_)
        set_sibling_index(static_cast<int>(parent_->children_.size()));
    else
        Engine::instance().move_root_to_end(game_object());
}

void Transform::set_as_first_sibling() { set_sibling_index(0); }

// A transform counts as its own child here.
bool Transform::is_child_of(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
