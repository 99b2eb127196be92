#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/FiniteArgs.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Triangulate.h"

namespace engine {

void Bounds2D::encapsulate(Vec2 p) {
    Vec2 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

void Bounds2D::encapsulate(const Bounds2D& b) {
    encapsulate(b.min());
    encapsulate(b.max());
}

bool Bounds2D::contains(Vec2 p) const {
    Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool Bounds2D::intersects(const Bounds2D& b) const {
    Vec2 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
}

Collider2D::Collider2D() { world_ = Physics2D::join(*this, registry_index_); }

Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      is_trigger_(o.is_trigger_),
      offset_(o.offset_),
      friction_(o.friction_),
      bounciness_(o.bounciness_),
      density_(o.density_),
      filter_(o.filter_) {
    world_ = Physics2D::join(*this, registry_index_);
}

Collider2D::~Collider2D() {
    if (world_) world_->leave(*this, registry_index_);
}

void Collider2D::set_is_trigger(bool t) {
    if (t != is_trigger_) settings_changed();
    is_trigger_ = t;
}
void Collider2D::set_offset(Vec2 o) {
    if (!finite_args(*this, "set_offset", {o.x, o.y})) return;
    if (!(o == offset_)) settings_changed();
    offset_ = o;
}
void Collider2D::set_friction(float f) {
    if (!finite_args(*this, "set_friction", {f})) return;
    friction_ = f;
    settings_changed();
}
void Collider2D::set_bounciness(float b) {
    if (!finite_args(*this, "set_bounciness", {b})) return;
    bounciness_ = b;
    settings_changed();
}
void Collider2D::set_density(float d) {
    if (!finite_args(*this, "set_density", {d})) return;
    density_ = d;
    settings_changed();
}
void Collider2D::set_filter(CollisionFilter2D f) {
    if (!(f == filter_)) settings_changed();
    filter_ = f;
}
void Collider2D::settings_changed() {
    ++version_;
    if (world_) world_->collider_changed(*this);
}

void Collider2D::awake() {}
// Switched on or off (itself or its object): the world builds or drops its fixtures at the next sync.
void Collider2D::on_enable() {
    if (world_) world_->collider_changed(*this);
}
void Collider2D::on_disable() {
    if (world_) world_->collider_changed(*this);
}

Rigidbody2D* Collider2D::attached_rigidbody() const {
    if (!game_object() || !game_object()->active_in_hierarchy()) return nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->game_object()->get_component<Rigidbody2D>()) return rb;
    return nullptr;
}

std::vector<ColliderShape> Collider2D::world_shapes() const {
    std::vector<ColliderShape> shapes;
    local_shapes(shapes);
    Transform* t = transform();
    if (!t) return shapes;
    Vec3 s = t->lossy_scale();
    float rs = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& sh : shapes) {
        if (sh.kind == ColliderShape::Kind::Circle) {
            sh.center = t->transform_point(Vec3(sh.center)).xy();
            sh.radius *= rs;
        } else {
            for (auto& p : sh.points) p = t->transform_point(Vec3(p)).xy();
        }
    }
    return shapes;
}

Bounds2D Collider2D::bounds() const {
    auto shapes = world_shapes();
    Bounds2D b;
    bool first = true;
    auto add = [&](Vec2 p) {
        if (first) {
            b.center = p;
            b.extents = {};
            first = false;
        } else {
            b.encapsulate(p);
        }
    };
    for (auto& sh : shapes) {
        if (sh.kind == ColliderShape::Kind::Circle) {
            add(sh.center - Vec2(sh.radius, sh.radius));
            add(sh.center + Vec2(sh.radius, sh.radius));
        } else {
            for (auto& p : sh.points) add(p);
        }
    }
    if (first && transform()) b.center = transform()->position().xy();
    return b;
}

bool Collider2D::overlap_point(Vec2 p) const {
    for (auto& sh : world_shapes()) {
        if (sh.kind == ColliderShape::Kind::Circle) {
            if ((p - sh.center).sqr_length() <= sh.radius * sh.radius) return true;
        } else if (sh.kind == ColliderShape::Kind::Polygon) {
            bool in = false;
            const auto& v = sh.points;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                if (((v[i].y > p.y) != (v[j].y > p.y)) &&
                    (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
                    in = !in;
            }
            if (in) return true;
        }
    }
    return false;
}

}  // namespace engine
