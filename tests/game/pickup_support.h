#pragma once
// A minimal race for the pickup tests: flat ground, the three flags, an object tagged "Car" that the tests
// move by hand, and the race manager.
#include <string>
#include <vector>

#include "content/race/PickupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/pref_keys.h"
#include "game/race/GameManager.h"
#include "game/race/coin_item.h"
#include "game/race/fuel_item.h"
#include "support/EngineFixture.h"

namespace pickup_test {

constexpr float kGroundY = 2.f;

// A flat stretch of ground at y 2 (or another tag).
inline engine::GameObject* make_ground(float from_x, float to_x, float y = kGroundY,
                                       const std::string& tag = "Ground") {
    engine::GameObject* g = engine::GameObject::create(tag);
    g->set_tag(tag);
    g->add_component<engine::EdgeCollider2D>()->set_points({{from_x, y}, {to_x, y}});
    return g;
}

// A floating body with a trigger box (the vehicle's pickup trigger when tagged "CoinTrigger").
inline engine::GameObject* make_trigger(engine::Vec3 at, const std::string& tag = "CoinTrigger") {
    engine::GameObject* g = engine::GameObject::create(tag);
    g->set_tag(tag);
    g->transform()->set_position(at);
    auto* rb = g->add_component<engine::Rigidbody2D>();
    rb->set_gravity_scale(0);
    auto* box = g->add_component<engine::BoxCollider2D>();
    box->set_size({2, 2});
    box->set_is_trigger(true);
    return g;
}

inline bool collider_on(const engine::Component* c) {
    auto* col = c->game_object()->get_component<engine::Collider2D>();
    return col && col->enabled();
}

template <class T>
std::vector<T*> pickups_under(const game::GameManager* gm) {
    std::vector<T*> out;
    for (engine::Transform* child : gm->transform()->children())
        if (auto* p = child->game_object()->get_component<T>()) out.push_back(p);
    return out;
}

class PickupRace : public testsupport::EngineFixture {
protected:
    // Builds the race with the third flag at flag3_x and runs the manager's start (the first pickups).
    void build(float flag3_x) {
        content::register_pickup_templates();
        // Two stars stored: the third flag is the target, so driving past the first two ends nothing.
        engine::Preferences::set_int(game::prefs::selected_level.name, 0);
        engine::Preferences::set_int(game::prefs::level_stars(0).name, 2);
        make_ground(-100, 20000);
        const char* names[3] = {"finish_flag", "finish_flag (1)", "finish_flag (2)"};
        for (int i = 0; i < 3; ++i)
            engine::GameObject::create(names[i])->transform()->set_position(
                {flag3_x * static_cast<float>(i + 1) / 3.f, kGroundY, 0});
        car = engine::GameObject::create("Car");
        car->set_tag("Car");
        car->transform()->set_position({0, kGroundY + 1, 0});
        gm = engine::GameObject::create("GameManager")->add_component<game::GameManager>();
        step(2);
    }
    void drive_to(float x) {
        car->transform()->set_position({x, kGroundY + 1, 0});
        step(1);
    }

    engine::GameObject* car = nullptr;
    game::GameManager* gm = nullptr;
};

}  // namespace pickup_test
