/*
 * Holds the body static while a trigger box is fitted around the vehicle, then lets it fall and
 * times its flights. The trigger callbacks count ground contacts and set is_in_air;
 * flight_check(), run from update(), turns that into a stamped flight and emits the airtime
 * bonuses. The flight state is static, so it is shared between instances and start() has to clear
 * is_in_air for a new scene.
 */
#include "game/race/ground_trigger_v1.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/race/race_run.h"

namespace game {

bool ground_trigger_v1::is_in_air = false;
float ground_trigger_v1::air_start_time = 0;
bool ground_trigger_v1::air_noted = false;
bool ground_trigger_v1::ground_noted = true;
std::string ground_trigger_v1::test_str;

float ground_trigger_v1::air_time() { return engine::Time::time() - air_start_time; }

// Exactly 0.3 s is not yet a flight; the time must be longer.
bool ground_trigger_v1::is_fly() {
    // A flight counts only once it has been stamped, so a take-off is never timed from an older stamp.
    return is_in_air && air_noted && air_time() > MIN_TIME_FLY;
}

bool ground_trigger_v1::is_ground_tag(const engine::Collider2D& c) {
    return c.compare_tag("Ground") || c.compare_tag("rope2D");
}

// A copy (the wreck of a crashed car) settles and falls like a newly placed vehicle.
void ground_trigger_v1::reset_runtime_state() {
    settle_start_time = 0;
    is_settled = false;
    car_bounds = {};
    fire_count = 0;
    ground_contacts = 0;
}

void ground_trigger_v1::start() {
    parent = transform()->parent();
    settle_start_time = engine::Time::time();
    // A static body does not fall, so the vehicle keeps its place while the box is being fitted.
    if (auto* rb = get_component<engine::Rigidbody2D>()) rb->set_body_type(engine::RigidbodyType2D::Static);
    race_manager = race_run::find_in_scene();
    cast_for_ = nullptr;
    cast_run_ = nullptr;
    // air_noted may still be set from an earlier scene; the first grounded flight_check() clears
    // it if ground_noted is false.
    is_in_air = false;
    ground_contacts = 0;
}

void ground_trigger_v1::update() {
    // The box is refitted on each frame of the settling time. The first frame after it makes the
    // body dynamic, and is_settled keeps that from being repeated.
    if (settle_time > engine::Time::time() - settle_start_time) {
        fit_trigger_box();
    } else if (!is_settled) {
        is_settled = true;
        if (auto* rb = get_component<engine::Rigidbody2D>())
            rb->set_body_type(engine::RigidbodyType2D::Dynamic);
    }
    flight_check();
    // The flight line is read only by the editor's race overlay.
    if (engine::Application::is_editor())
        test_str = is_in_air ? "FLY " + engine::NumberFormat::fixed(air_time(), 1) : "FLY 0";
}

bool ground_trigger_v1::fit_bounds(engine::Transform* root, engine::Bounds2D& out) {
    if (!root) return false;
    auto colliders = root->game_object()->get_components_in_children<engine::Collider2D>(false);
    if (colliders.empty()) return false;
    // Starts at a collider's position rather than at the origin, which would otherwise be drawn
    // into the bounds.
    out = engine::Bounds2D{colliders.front()->transform()->position().xy(), {0, 0}};
    for (engine::Collider2D* c : colliders) out.encapsulate(c->bounds());
    return true;
}

void ground_trigger_v1::fit_trigger_box() {
    if (!fit_bounds(parent.get(), car_bounds)) return;
    auto* box = get_component<engine::BoxCollider2D>();
    if (!box) box = game_object()->add_component<engine::BoxCollider2D>();
    box->set_is_trigger(true);
    box->set_size(car_bounds.size());
    // The offset is relative to this object, while the bounds are in world space.
    box->set_offset(car_bounds.center - transform()->position().xy());
}

race_run* ground_trigger_v1::manager_run() {
    engine::Component* c = race_manager.get();
    if (c != cast_for_) {
        cast_for_ = c;
        cast_run_ = dynamic_cast<race_run*>(c);
    }
    return cast_run_;
}

void ground_trigger_v1::flight_check() {
    if (race_run* gm = manager_run())
        if (gm->is_end_game()) return;
    if (is_in_air) {
        // The first airborne frame stamps the start, so air_time() counts from here and not from
        // an earlier flight.
        if (!air_noted) {
            air_noted = true;
            ground_noted = false;
            air_start_time = engine::Time::time();
        }
        const std::optional<wing_work_windows> windows = wing_work.ask();
        if (!windows) return;
        float t = air_time();
        // Payments are not remembered here; the windows hold back repeats. At 1.5 s level 1 is due
        // if neither window is open, at 2.5 s level 2 if its own is not. An open level 2 window
        // blocks both.
        if (t > MIN_TIME_SHOW_EFFECT_SPECIAL && !windows->level_2) {
            on_wing_work.emit(true);
            engine::Log::info("show effect fire " + std::to_string(fire_count));
            fire_count += 1;
        } else if (t > MIN_TIME_SHOW_EFFECT && !windows->level_1 && !windows->level_2) {
            on_wing_work.emit(false);
        }
    } else if (!ground_noted) {
        air_noted = false;
        ground_noted = true;
    }
}

void ground_trigger_v1::on_trigger_enter_2d(engine::Collider2D& other) {
    if (!is_ground_tag(other)) return;
    // Counted because ground pieces can overlap: crossing from one to the next goes 1, 2, 1 and
    // never reads as a take-off.
    ground_contacts += 1;
    is_in_air = false;
}

void ground_trigger_v1::on_trigger_exit_2d(engine::Collider2D& other) {
    if (!is_ground_tag(other)) return;
    if (ground_contacts > 0) ground_contacts -= 1;
    // In the air only once no ground collider touches the box any more.
    if (ground_contacts == 0) is_in_air = true;
}

}  // namespace game
