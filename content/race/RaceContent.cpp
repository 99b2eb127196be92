/*
 * Turns the rows of the vehicle and map tables into game objects. Registration hands over a
 * builder for each vehicle, for the start point, for the nitro flame and for each map scene name.
 * A vehicle builder assembles a body, a driver, triggers and two sprung wheels from one row; a
 * scene builder lays out services, camera, terrain, flags, canvas and manager from one map. The
 * scene builder makes no vehicle itself: the start point carries the list of car templates.
 * Creation order matters, because sprites of equal sorting order stack in it and the race manager
 * looks up objects made before it.
 */
#include "content/race/RaceContent.h"

#include <algorithm>
#include <string>

#include "content/common/Templates.h"
#include "content/flow/FlowContent.h"
#include "content/race/GhostContent.h"
#include "content/race/MapLook.h"
#include "content/race/MapTable.h"
#include "content/race/RaceCollision.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "content/rewards/BoostContent.h"
#include "content/services/ServicesContent.h"
#include "content/ui/PopupContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/flow/game_controller.h"
#include "game/race/CarController.h"
#include "game/race/DeadTrigger.h"
#include "game/race/GameManager.h"
#include "game/race/SettingsLoader.h"
#include "game/race/SmoothFollow2D.h"
#include "game/race/StartPoint.h"
#include "game/race/UpgradeLoader.h"
#include "game/race/camera_look_ahead.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The vehicle's colliders stay out of the default ray casts, so the body's ground probe and the wheel
// probes measure the ground and not the vehicle itself.
constexpr int kIgnoreRaycastLayer = 2;

// Visits the object and then its whole subtree, so only children that already exist get the layer;
// build_vehicle therefore calls it as its last step.
void set_layer_recursive(GameObject* g, int layer) {
    g->set_layer(layer);
    for (engine::Transform* c : g->transform()->children()) set_layer_recursive(c->game_object(), layer);
}

// With a null parent the object becomes a root and `local` is its world position. Otherwise
// `local` is measured in the parent's frame, so a part of the body follows the body as it tilts.
GameObject* child(const std::string& name, GameObject* parent, Vec3 local = {}) {
    GameObject* g = GameObject::create(name, parent ? parent->transform() : nullptr);
    g->transform()->set_local_position(local);
    return g;
}

// The outline is taken by value and moved into the sprite, so the shared vehicle table is never
// altered when its own point lists are passed in.
engine::SpriteRenderer* polygon_sprite(GameObject* g, std::vector<Vec2> pts, Color c, int order) {
    auto* s = g->add_component<engine::SpriteRenderer>();
    s->set_polygon(std::move(pts));
    s->set_color(c);
    s->set_sorting_order(order);
    return s;
}

// Returns the sprite so that a caller can add what only some shapes need, such as the corner
// radius of the torso and the visor.
engine::SpriteRenderer* shape_sprite(GameObject* g, engine::SpriteShape shape, Vec2 size, Color c,
                                     int order) {
    auto* s = g->add_component<engine::SpriteRenderer>();
    s->set_shape(shape);
    s->set_size(size);
    s->set_color(c);
    s->set_sorting_order(order);
    return s;
}

// Scales the three colour channels and keeps alpha, so a shade is as opaque as its source. The
// jeep's paint of 214, 70, 52 at 0.35 gives about 75, 25, 18 for its outline.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color lighter(Color c, float t) { return Color::lerp(c, Color::white(), t); }

// ---- vehicles ----

GameObject* build_vehicle(const VehicleSpec& v) {
    // The result is a root with two moving branches: the body, and a separate "Wheels" group whose
    // wheels are tied to the body only by joints. The root itself has no rigid body, so it does
    // not follow the vehicle as it drives.
    GameObject* root = GameObject::create(v.name);
    auto* loader = root->add_component<game::UpgradeLoader>();
    loader->is_need_force_support = v.physics.support;
    loader->percent_force_support = v.physics.support_percent;

    // The root sits where the wheels meet flat ground; the body rides above on its springs.
    const float body_y = v.physics.wheel_radius - v.physics.wheel_y + 0.05f;
    // For the jeep body_y is 0.55 + 0.35 + 0.05 = 0.95. Its wheel centres then lie at 0.95 - 0.35
    // = 0.60, which leaves the tyres 0.05 above the root's level, so the vehicle starts just clear
    // of flat ground and settles onto it.
    GameObject* body = child("Body", root, {0, body_y});
    body->set_tag("Car");
    auto* rb = body->add_component<engine::Rigidbody2D>();
    rb->set_mass(v.physics.body_mass);
    rb->set_angular_drag(v.physics.angular_drag);
    rb->set_drag(v.physics.linear_drag);
    rb->set_gravity_scale(v.physics.gravity_scale);
    auto* shape = body->add_component<engine::PolygonCollider2D>();
    shape->set_points(v.physics.body_shape);
    shape->set_friction(0.4f);
    // The solid body accepts every category, but two shapes meet only when both filters agree. The
    // pickup and sensor filters leave out the vehicle category, so coins and fuel cans never block
    // the body.
    shape->set_filter(race_collision::vehicle);
    // The ground box that the ground trigger fits over the whole vehicle once it starts: made here so that
    // it meets only the ground. Empty until fitted.
    auto* ground_box = body->add_component<engine::BoxCollider2D>();
    ground_box->set_size({0, 0});
    ground_box->set_is_trigger(true);
    ground_box->set_filter(race_collision::ground_sensor);
    auto* engine_sound = body->add_component<engine::AudioSource>();
    engine_sound->set_clip(
        engine::Resources::load_asset<engine::AudioClip>(std::string("vesk/sound/") + v.sound.engine_clip));
    engine_sound->set_loop(true);
    engine_sound->set_volume(0.3f);

    // The drawn body: its own outline around the collider, a dark edge under it and a lit band along the
    // top; then the vehicle's parts (cabin, frame, bumpers, lamps, decals), each in its drawing order.
    GameObject* sprite = child("VehicleSprite", body);
    // The outline hangs from the body beside the painted sprite, not under it. Order 1 keeps it
    // behind the paint at order 5, so only the 0.06 by which it is grown shows as a rim.
    GameObject* outline = child("Outline", body);
    polygon_sprite(outline, grown(v.look.body_look, 0.06f), darker(v.look.paint, 0.35f), 1);
    polygon_sprite(sprite, v.look.body_look, v.look.paint, 5);
    GameObject* lit = child("Light", sprite);
    // The lit band shares order 5 with the paint and relies on being made after it to lie on top.
    // Making it first would hide it under the fill.
    polygon_sprite(lit, top_light(v.look.body_look), lighter(v.look.paint, 0.3f), 5);
    for (const VehiclePart& part : v.look.parts)
        polygon_sprite(child(part.name, sprite), part.points, part_color(v, part.tone), part.order);
    float len = 0;
    // Finds how far the collider reaches ahead of the body's origin, 1.75 for the jeep. The same
    // length is used backwards for the nitro port and the smoke, and doubled for the pickup box,
    // so these treat the body as roughly symmetric about its origin.
    for (Vec2 p : v.physics.body_shape) len = std::max(len, p.x);

    GameObject* com = child("CenterOfMass", body, {v.physics.center_of_mass.x, v.physics.center_of_mass.y});
    GameObject* port = child("NO2_port", body, {-len - 0.1f, -0.05f});
    (void)port;

    // The driver: a head trigger that ends the run when it touches the ground.
    GameObject* head = child("Head", body, {v.physics.head.x, v.physics.head.y});
    // The head is a trigger, so it reports contact without pushing back. Its filter leaves out the
    // vehicle's own parts and the pickups; otherwise the body or a coin could set off the trigger
    // that ends the run.
    auto* head_col = head->add_component<engine::CircleCollider2D>();
    head_col->set_radius(v.physics.head_radius);
    head_col->set_is_trigger(true);
    head_col->set_filter(race_collision::ground_sensor);
    head->add_component<game::DeadTrigger>();
    shape_sprite(head, engine::SpriteShape::Circle, {v.physics.head_radius * 2, v.physics.head_radius * 2},
                 Color::rgb(244, 200, 160), 3);
    // The driver's body under the head, in the vehicle's trim, seen through the cabin's glass.
    GameObject* torso = child(
        "Driver", body,
        {v.physics.head.x - v.physics.head_radius * 0.2f, v.physics.head.y - v.physics.head_radius * 1.7f});
    // All driver sizes are multiples of the head radius, so one number in the table scales the
    // whole figure. vehicle_side_view repeats these proportions for its pictures, so a change here
    // needs the same change there.
    auto* torso_sprite = shape_sprite(torso, engine::SpriteShape::RoundedRectangle,
                                      {v.physics.head_radius * 1.9f, v.physics.head_radius * 2.2f},
                                      darker(v.look.trim, 0.85f), 2);
    torso_sprite->set_corner_radius(v.physics.head_radius * 0.6f);
    GameObject* arm = child("Arm", torso, {v.physics.head_radius * 0.9f, v.physics.head_radius * 0.2f});
    // A negative angle turns the arm clockwise, so its front end dips towards the nose.
    arm->transform()->set_local_rotation(-25);
    shape_sprite(arm, engine::SpriteShape::RoundedRectangle,
                 {v.physics.head_radius * 1.6f, v.physics.head_radius * 0.5f}, darker(v.look.trim, 0.65f), 2);
    // A helmet over the head: a shell, a visor and a lit streak.
    GameObject* helmet = child("Helmet", head, {0, v.physics.head_radius * 0.25f});
    // The shell is 2.3 radii across, wider than the head's 2, and sits a quarter radius higher. It
    // hides the top of the head and leaves some of the face showing below. Visor and streak share
    // its order 4 and must be made after it to show.
    shape_sprite(helmet, engine::SpriteShape::Circle,
                 {v.physics.head_radius * 2.3f, v.physics.head_radius * 2.3f}, darker(v.look.trim, 0.8f), 4);
    GameObject* visor = child("Visor", head, {v.physics.head_radius * 0.45f, 0});
    auto* visor_sprite =
        shape_sprite(visor, engine::SpriteShape::RoundedRectangle,
                     {v.physics.head_radius * 1.3f, v.physics.head_radius * 0.7f}, Color::rgb(40, 50, 70), 4);
    visor_sprite->set_corner_radius(v.physics.head_radius * 0.3f);
    GameObject* shine = child("Shine", head, {-v.physics.head_radius * 0.3f, v.physics.head_radius * 0.8f});
    shape_sprite(shine, engine::SpriteShape::Circle,
                 {v.physics.head_radius * 0.6f, v.physics.head_radius * 0.45f}, lighter(v.look.trim, 0.55f),
                 4);

    // The pickup trigger.
    GameObject* coins = child("CoinTrigger", body, {0, 0.2f});
    coins->set_tag("CoinTrigger");
    auto* coin_box = coins->add_component<engine::BoxCollider2D>();
    // The jeep's box is 3.5 wide and 1.6 high. Centred 0.2 above the body's origin, it reaches
    // from -0.6 to 1.0 in the body's frame, and it tilts with the body.
    coin_box->set_size({len * 2.f, 1.6f});
    coin_box->set_is_trigger(true);
    coin_box->set_filter(race_collision::pickup_trigger);

    // Marks a spot 0.3 behind the rear wheel's centre, level with the bottom of the tyre. For the
    // jeep that is (-1.45, -0.9) in the body's frame.
    GameObject* dust_at =
        child("DustPoint", body, {v.physics.rear_x - 0.3f, v.physics.wheel_y - v.physics.wheel_radius});
    // The emitter hangs from the root, which does not move with the body. That is why the
    // controller receives the emitter and the moving DustPoint as two separate fields.
    GameObject* dust = child("Dust", root);
    auto* dust_fx = dust->add_component<engine::ParticleEmitter>();
    dust_fx->set_color(Color::rgb(170, 140, 100, 200));
    dust_fx->set_rate(30);
    dust_fx->set_lifetime(0.6f);
    dust_fx->set_start_speed(2.f);
    dust_fx->set_direction({-1, 0.6f});
    dust_fx->set_start_size(0.3f);
    dust_fx->set_end_size(0.8f);
    // Emission starts switched off, so a newly made vehicle raises no dust until other code turns
    // it on. The smoke below starts the same way.
    dust_fx->set_emission_enabled(false);
    dust_fx->set_sorting_order(2);

    // Stays null for a vehicle whose look has no smoke. The controller gets the same flag as
    // useSmoke, so the flag and the pointer must keep agreeing.
    engine::ParticleEmitter* smoke_fx = nullptr;
    if (v.look.smoke) {
        GameObject* smoke = child("Smoke", body, {-len, 0.1f});
        smoke_fx = smoke->add_component<engine::ParticleEmitter>();
        smoke_fx->set_color(Color::rgb(90, 90, 90, 160));
        smoke_fx->set_rate(20);
        smoke_fx->set_lifetime(0.8f);
        smoke_fx->set_start_speed(1.f);
        smoke_fx->set_direction({-1, 0.3f});
        smoke_fx->set_start_size(0.2f);
        smoke_fx->set_end_size(0.7f);
        smoke_fx->set_emission_enabled(false);
        smoke_fx->set_sorting_order(2);
    }

    // Wheels: the rear wheel drives. Order matters to the boost: first child rear, last child front.
    GameObject* wheels = child("Wheels", root);
    struct WheelSetup {
        const char* name;
        float x;
        bool motor;
    };
    const WheelSetup setups[] = {{"Drive_Wheel", v.physics.rear_x, true},
                                 {"Wheel_1", v.physics.front_x, false}};
    for (const WheelSetup& w : setups) {
        // The wheel is placed exactly where its joint anchor lies: body height plus wheel_y here,
        // wheel_y in the body's frame below. If the two differed, the spring would start out
        // stretched and jerk the vehicle when physics begins.
        GameObject* wheel = child(w.name, wheels, {w.x, body_y + v.physics.wheel_y});
        auto* wrb = wheel->add_component<engine::Rigidbody2D>();
        wrb->set_mass(v.physics.wheel_mass);
        wrb->set_angular_drag(0.05f);
        wrb->set_gravity_scale(v.physics.gravity_scale);
        auto* circle = wheel->add_component<engine::CircleCollider2D>();
        circle->set_radius(v.physics.wheel_radius);
        circle->set_friction(v.physics.wheel_friction);
        circle->set_filter(race_collision::vehicle);
        // Tyre, a darker tread line, the rim, three spokes that turn with the wheel, and the hub.
        shape_sprite(wheel, engine::SpriteShape::Circle,
                     {v.physics.wheel_radius * 2, v.physics.wheel_radius * 2}, v.look.tyre, 7);
        // Each disc is smaller than the one before, so rings of tyre, tread and rim stay visible.
        // Tread and tyre share order 7, as rim and well share 8, so the larger disc has to be made
        // first.
        GameObject* tread = child("Tread", wheel);
        shape_sprite(tread, engine::SpriteShape::Circle,
                     {v.physics.wheel_radius * 1.72f, v.physics.wheel_radius * 1.72f},
                     lighter(v.look.tyre, 0.12f), 7);
        GameObject* rim = child("Rim", wheel);
        shape_sprite(rim, engine::SpriteShape::Circle,
                     {v.physics.wheel_radius * 1.25f, v.physics.wheel_radius * 1.25f},
                     Color::rgb(170, 172, 180), 8);
        GameObject* well = child("RimWell", wheel);
        shape_sprite(well, engine::SpriteShape::Circle,
                     {v.physics.wheel_radius * 1.05f, v.physics.wheel_radius * 1.05f},
                     Color::rgb(96, 98, 106), 8);
        // Each spoke is a bar through the wheel's centre, so three bars at 0, 60 and 120 degrees
        // look like six arms. At 1.1 radii long they end 0.55 from the centre, inside the rim's
        // 0.625.
        for (int k = 0; k < 3; ++k) {
            GameObject* spoke = child(k == 0 ? "Spoke" : "Spoke (" + std::to_string(k) + ")", wheel);
            spoke->transform()->set_local_rotation(60.f * static_cast<float>(k));
            shape_sprite(spoke, engine::SpriteShape::Rectangle,
                         {v.physics.wheel_radius * 1.1f, v.physics.wheel_radius * 0.16f},
                         Color::rgb(200, 202, 210), 9);
        }
        GameObject* hub = child("Hub", wheel);
        shape_sprite(hub, engine::SpriteShape::Circle,
                     {v.physics.wheel_radius * 0.4f, v.physics.wheel_radius * 0.4f},
                     lighter(v.look.trim, 0.2f), 9);

        // Both joints sit on the body, one for each wheel. The anchor is in the body's frame and
        // the axis points up, so a wheel travels along the body's own vertical and is otherwise
        // held in place.
        auto* joint = body->add_component<engine::WheelJoint2D>();
        joint->set_connected_body(wrb);
        joint->set_anchor({w.x, v.physics.wheel_y});
        joint->set_axis({0, 1});
        joint->set_suspension({v.physics.suspension_damping, v.physics.suspension_frequency});
        // Both joints receive the same torque value, but only the rear one has its motor on; the
        // front wheel rolls freely.
        joint->set_use_motor(w.motor);
        joint->set_motor({0, v.physics.motor_torque});
    }

    // The controller is added once the joints, wheels and helper objects exist, and its references
    // point into this same tree, so they live as long as the vehicle does.
    auto* car = body->add_component<game::CarController>();
    car->centerOfMass = com->transform();
    car->wheelParticle = dust_fx;
    car->particlePosition = dust_at->transform();
    car->useSmoke = v.look.smoke;
    car->smoke = smoke_fx;
    car->RotateForce_for_MASS_10 = game::UpgradeLoader::ROTATE_FORCE_VALUE_FOR_CONTROL_LV_1;
    car->is_need_support_force = v.physics.support;
    // The probes use the sensor filter, which leaves out the vehicle, its triggers and the
    // pickups, so a coin under a wheel does not count as ground.
    car->wheel_probe_filter = race_collision::ground_sensor;

    // Must stay after the last child is made. A part added below this line would keep its default
    // layer and could be hit by the vehicle's own ground ray casts.
    set_layer_recursive(root, kIgnoreRaycastLayer);
    return root;
}

GameObject* build_start_point() {
    GameObject* root = GameObject::create("StartPoint");
    root->transform()->set_position({1, 0, 0});  // the car settles at about 0.5 m: the run starts at "0m"
    auto* sp = root->add_component<game::StartPoint>();
    // The list follows the table's order, so position i in cars is row i of the table. The path
    // must be built from the same "car/" key that register_race uses, or the template will not be
    // found.
    for (const VehicleSpec& v : vehicle_table())
        sp->cars.emplace_back(engine::Resources::load(prefab_path(std::string("car/") + v.name)));
    return root;
}

// Particles live 0.25 s at speed 6, so the jet is about 1.5 units long, with around 22 of them
// alive at a rate of 90. They shrink from 0.35 to 0.05 for a pointed tail, and the round core at
// order 4 covers its root.
GameObject* build_no2_effect() {
    GameObject* root = GameObject::create("NO2_effect");
    auto* fx = root->add_component<engine::ParticleEmitter>();
    fx->set_color(Color::rgb(120, 200, 255, 230));
    fx->set_rate(90);
    fx->set_lifetime(0.25f);
    fx->set_start_speed(6.f);
    fx->set_direction({-1, 0});
    fx->set_spread(12);
    fx->set_start_size(0.35f);
    fx->set_end_size(0.05f);
    fx->set_sorting_order(3);
    GameObject* core = child("Flame", root);
    shape_sprite(core, engine::SpriteShape::Circle, {0.35f, 0.35f}, Color::rgb(255, 240, 200, 220), 4);
    return root;
}

// ---- scenes ----

void build_flag(const std::string& name, float x, float ground_y, Color cloth) {
    // The pole is 4.4 high around a centre at 2, so it runs from 0.2 below the ground to 4.2
    // above, which hides its foot on a slope. The cloth's left edge lies at 0.75 - 0.68 = 0.07,
    // just at the pole's side. Order -1 keeps the flag behind the vehicle.
    GameObject* flag = GameObject::create(name);
    flag->transform()->set_position({x, ground_y, 0});
    GameObject* pole = child("Pole", flag, {0, 2.f});
    shape_sprite(pole, engine::SpriteShape::Rectangle, {0.14f, 4.4f}, Color::rgb(230, 230, 230), -1);
    GameObject* cloth_obj = child("Cloth", flag, {0.75f, 3.6f});
    polygon_sprite(cloth_obj, {{-0.68f, -0.5f}, {0.8f, -0.05f}, {-0.68f, 0.5f}}, cloth, -1);
}

}  // namespace

// Map 2 gives "Level2-1" for the first group and "Level2" otherwise. From map 5 on the flag has no
// effect: map 7 is "Level7" either way.
std::string race_scene_name(int map, bool first_group) {
    std::string n = "Level" + std::to_string(map);
    return map <= 4 && first_group ? n + "-1" : n;
}

void build_race_scene(const MapSpec& m) {
    // Kept services the race relies on (only the first of each survives a scene load).
    place_kept_services();
    create_ghost_object();

    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 2, -15});
    auto* camera = cam->add_component<engine::Camera>();
    camera->set_background_color(m.sky);
    cam->add_component<game::SmoothFollow2D>();
    cam->add_component<game::camera_look_ahead>();

    build_sky(m);
    // Half-metre samples: the curves show no corner on screen, and the edge the wheels roll on is the
    // same line the ground is drawn from.
    std::vector<Vec2> pts = terrain_points(m, 0.5f);
    GameObject* ground = GameObject::create("Ground");
    ground->set_tag("Ground");
    auto* edge = ground->add_component<engine::EdgeCollider2D>();
    edge->set_points(pts);
    edge->set_friction(1.f);
    // Nothing reaches the ground from below: one chain, solid from above, is all the wheels need.
    edge->set_one_sided(true);
    edge->set_filter(race_collision::ground);
    auto* fill = ground->add_component<engine::TerrainRenderer>();
    fill->set_points(pts);
    float lowest = 0;
    // The search starts at 0, so the fill's bottom is never above -60. Terrain that dips to -8
    // moves it down to -68, which keeps 60 units of soil under the deepest point.
    for (Vec2 p : pts) lowest = std::min(lowest, p.y);
    fill->set_bottom_y(lowest - 60.f);
    fill->set_fill_color(m.ground);
    fill->set_stripe_color(m.stripe);
    fill->set_stripe_width(0.5f);
    fill->set_texture(soil_texture(m), kSoilTexelsPerUnit);

    // Names, colours and m.flag_x are matched by index, so all three must keep the same order.
    // Each flag takes its height from the terrain at its own x.
    const char* flag_names[3] = {"finish_flag", "finish_flag (1)", "finish_flag (2)"};
    const Color cloth[3] = {Color::rgb(205, 127, 50), Color::rgb(200, 204, 210), Color::rgb(255, 200, 40)};
    for (int i = 0; i < 3; ++i)
        build_flag(flag_names[i], m.flag_x[i], terrain_height(m, m.flag_x[i]), cloth[i]);

    GameObject::create("Canvas")->add_component<engine::Canvas>();

    // The race manager last: it looks up the flags and the canvas when it wakes.
    GameObject* manager = GameObject::create("GameManager");
    auto* music = manager->add_component<engine::AudioSource>();
    // The source is disabled as soon as it is added, so the manager object makes no sound until
    // something enables it.
    music->set_enabled(false);
    GameObject* settings = child("SettingsLoader", manager);
    settings->add_component<game::SettingsLoader>();
    // Added after the settings child, so the loader is already in place when the manager component
    // arrives.
    manager->add_component<game::GameManager>();
}

void register_race() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const VehicleSpec& v : vehicle_table()) {
        // The builder keeps a pointer to the row, not a copy, so the table must stay in place for
        // the whole process. vehicle_table returns a static vector; the map loop below needs the
        // same of map_table.
        const VehicleSpec* spec = &v;
        register_prefab(std::string("car/") + v.name, [spec] { return build_vehicle(*spec); });
    }
    register_prefab("racing/StartPoint", build_start_point);
    register_prefab("effect/NO2_effect", build_no2_effect);
    for (const MapSpec& m : map_table()) {
        const MapSpec* spec = &m;
        auto builder = [spec] { build_race_scene(*spec); };
        engine::Engine::register_scene(race_scene_name(m.number, true), builder);
        // Maps 0 to 4 have two scene names that share one builder. Above 4 both calls would return
        // the same name, so the test avoids registering it twice.
        if (m.number <= 4) engine::Engine::register_scene(race_scene_name(m.number, false), builder);
    }
}

}  // namespace content
