#include "content/race/PickupContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/common/Templates.h"
#include "content/race/RaceCollision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/race/coin_item.h"
#include "game/race/coin_rotator.h"
#include "game/race/fuel_item.h"
#include "game/race/rotation.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

// Pickups stay out of the default ray casts: the vehicle's ground probes measure the ground, not a coin
// hanging above it. Their own ground snap casts against every layer and keeps only the ground.
constexpr int kIgnoreRaycastLayer = 2;
// Every layer of a pickup draws at this order, above the ground and below the vehicle; within a pickup the
// layers stack in the order they are made.
constexpr int kPickupOrder = 1;
constexpr int kBehindGroundOrder = -1;

GameObject* part(const std::string& name, GameObject* parent, Vec2 at = {}, float degrees = 0) {
    GameObject* g = GameObject::create(name, parent->transform());
    g->transform()->set_local_position({at.x, at.y, 0});
    g->transform()->set_local_rotation(degrees);
    g->set_layer(kIgnoreRaycastLayer);
    return g;
}

engine::SpriteRenderer* shape(GameObject* g, SpriteShape s, Vec2 size, Color c, float corner = 0.1f) {
    auto* r = g->add_component<engine::SpriteRenderer>();
    r->set_shape(s);
    r->set_size(size);
    r->set_color(c);
    r->set_corner_radius(corner);
    r->set_sorting_order(kPickupOrder);
    return r;
}

engine::SpriteRenderer* polygon(GameObject* g, std::vector<Vec2> pts, Color c) {
    auto* r = g->add_component<engine::SpriteRenderer>();
    r->set_polygon(std::move(pts));
    r->set_color(c);
    r->set_sorting_order(kPickupOrder);
    return r;
}

// A star of `points` tips between the two radii, first tip straight up.
std::vector<Vec2> star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            engine::math::deg2rad * (90.f + 180.f / static_cast<float>(points) * static_cast<float>(i));
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A drop: a round bottom narrowing to a point at the top.
std::vector<Vec2> drop(float radius) {
    std::vector<Vec2> out{{0, radius * 2.1f}};
    for (int i = 0; i <= 12; ++i) {
        const float a = engine::math::deg2rad * (30.f - 240.f / 12.f * static_cast<float>(i));
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

GameObject* build_coin() {
    GameObject* root = GameObject::create("coin");
    root->set_layer(kIgnoreRaycastLayer);
    auto* col = root->add_component<engine::CircleCollider2D>();
    col->set_radius(0.65f);
    col->set_is_trigger(true);
    col->set_filter(race_collision::pickup);
    // Off until the coin's group stands on the ground.
    col->set_enabled(false);
    root->add_component<game::coin_item>();

    // The picture spins; the collider on the root keeps its shape. The rim, the rings and the mark are all
    // centred on the picture, so they are layers of the picture's own object (drawn in the order they are
    // added); only the shine, off centre, needs an object of its own. A race copies the template for every
    // coin it lays out, and each object fewer makes the copy cheaper.
    GameObject* sprite = part("Sprite", root);
    sprite->add_component<game::coin_rotator>();
    shape(sprite, SpriteShape::Circle, {1.3f, 1.3f}, Color::rgb(168, 110, 10));    // rim
    shape(sprite, SpriteShape::Circle, {1.1f, 1.1f}, Color::rgb(255, 198, 38));    // face
    shape(sprite, SpriteShape::Circle, {0.84f, 0.84f}, Color::rgb(222, 152, 18));  // ring
    shape(sprite, SpriteShape::Circle, {0.72f, 0.72f}, Color::rgb(255, 212, 70));  // inner face
    polygon(sprite, star(5, 0.3f, 0.13f), Color::rgb(230, 160, 20));               // mark
    shape(part("Shine", sprite, {-0.26f, 0.3f}), SpriteShape::Circle, {0.2f, 0.2f},
          Color::rgb(255, 250, 220, 200));
    return root;
}

GameObject* build_fuel() {
    GameObject* root = GameObject::create("fuel");
    root->set_layer(kIgnoreRaycastLayer);
    auto* col = root->add_component<engine::BoxCollider2D>();
    col->set_size({1.1f, 1.4f});
    col->set_is_trigger(true);
    col->set_filter(race_collision::pickup);
    // Off until the can stands on the ground.
    col->set_enabled(false);
    root->add_component<game::fuel_item>();

    // A faint halo of rays turning slowly behind the can, drawn behind the ground so that it shows only
    // above it.
    GameObject* glow = part("Glow", root);
    glow->add_component<game::rotation>();
    polygon(glow, star(12, 1.1f, 0.62f), Color::rgb(255, 222, 96, 120))
        ->set_sorting_order(kBehindGroundOrder);

    GameObject* sprite = part("Sprite", root);
    shape(part("Outline", sprite), SpriteShape::RoundedRectangle, {1.08f, 1.32f}, Color::rgb(120, 16, 16),
          0.16f);
    shape(part("Body", sprite), SpriteShape::RoundedRectangle, {0.96f, 1.2f}, Color::rgb(214, 38, 36), 0.12f);
    // The pressed cross of a jerry can.
    shape(part("Rib1", sprite, {0, -0.06f}, 38.f), SpriteShape::Rectangle, {0.09f, 1.1f},
          Color::rgb(168, 26, 26), 0);
    shape(part("Rib2", sprite, {0, -0.06f}, -38.f), SpriteShape::Rectangle, {0.09f, 1.1f},
          Color::rgb(168, 26, 26), 0);
    shape(part("Handle", sprite, {-0.17f, 0.66f}), SpriteShape::RoundedRectangle, {0.48f, 0.16f},
          Color::rgb(120, 16, 16), 0.06f);
    shape(part("Spout", sprite, {0.3f, 0.7f}, -25.f), SpriteShape::RoundedRectangle, {0.2f, 0.3f},
          Color::rgb(70, 70, 76), 0.05f);
    shape(part("SpoutTip", sprite, {0.36f, 0.84f}, -25.f), SpriteShape::Rectangle, {0.24f, 0.06f},
          Color::rgb(40, 40, 44), 0);
    shape(part("Badge", sprite, {0, -0.08f}), SpriteShape::Circle, {0.5f, 0.5f}, Color::rgb(250, 244, 230));
    polygon(part("Drop", sprite, {0, -0.2f}), drop(0.14f), Color::rgb(236, 170, 20));
    shape(part("Shine", sprite, {-0.36f, 0.02f}), SpriteShape::RoundedRectangle, {0.08f, 0.9f},
          Color::rgb(255, 200, 196, 120), 0.04f);
    return root;
}

}  // namespace

void register_pickup_templates() {
    static bool done = false;
    if (done) return;
    done = true;
    register_prefab("racing/spawn/coin", build_coin);
    register_prefab("racing/spawn/fuel", build_fuel);
}

}  // namespace content
