#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/MapTable.h"
#include "content/race/RaceContent.h"
#include "content/race/VehicleLook.h"
#include "content/race/VehicleTable.h"
#include "content/ui/PopupContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/Painter.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/DeadTrigger.h"
#include "game/race/GameManager.h"
#include "game/race/UpgradeLoader.h"
#include "game/race/camera_look_ahead.h"
#include "game/race/play_GUI.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

class RaceContent : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }
};

TEST_F(RaceContent, EveryMapSceneHasGroundAndThreeFlagsInTrackOrder) {
    ASSERT_GE(content::map_table().size(), 6u);
    for (const content::MapSpec& m : content::map_table()) {
        std::vector<std::string> names{content::race_scene_name(m.number, true)};
        if (m.number <= 4) names.push_back(content::race_scene_name(m.number, false));
        for (const std::string& name : names) {
            ASSERT_TRUE(engine::Engine::has_scene(name)) << name;
            ASSERT_TRUE(eng->load_scene_now(name));
            engine::GameObject* ground = engine::GameObject::find_with_tag("Ground");
            ASSERT_NE(ground, nullptr) << name;
            ASSERT_NE(ground->get_component<engine::EdgeCollider2D>(), nullptr);
            float x[3];
            const char* flags[3] = {"finish_flag", "finish_flag (1)", "finish_flag (2)"};
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* f = engine::GameObject::find(flags[i]);
                ASSERT_NE(f, nullptr) << name << " " << flags[i];
                x[i] = f->transform()->position().x;
            }
            EXPECT_LT(x[0], x[1]) << name;
            EXPECT_LT(x[1], x[2]) << name;
            EXPECT_EQ(x[2], m.flag_x[2]) << name;
            EXPECT_NE(game::GameManager::Instance.get(), nullptr) << name;
        }
    }
    EXPECT_EQ(content::race_scene_name(0, true), "Level0-1");
    EXPECT_EQ(content::race_scene_name(4, false), "Level4");
    EXPECT_EQ(content::race_scene_name(5, true), "Level5");
    // Map 0 is a few hundred metres to its first flag and flat where the car starts.
    EXPECT_GE(content::map_table()[0].flag_x[0], 200.f);
    EXPECT_LE(content::map_table()[0].flag_x[0], 400.f);
    EXPECT_EQ(content::terrain_height(content::map_table()[0], 0), 0.f);
}

TEST_F(RaceContent, EveryVehicleTemplateHasTheNamedParts) {
    ASSERT_GE(content::vehicle_table().size(), 5u);
    for (const content::VehicleSpec& v : content::vehicle_table()) {
        engine::GameObject* car = engine::Resources::load(std::string("vesk/prefab/car/") + v.name);
        ASSERT_NE(car, nullptr) << v.name;
        EXPECT_NE(car->get_component<game::UpgradeLoader>(), nullptr);
        engine::Transform* body = car->transform()->find("Body");
        ASSERT_NE(body, nullptr);
        engine::GameObject* b = body->game_object();
        EXPECT_EQ(b->tag(), "Car");
        EXPECT_NE(b->get_component<engine::Rigidbody2D>(), nullptr);
        EXPECT_NE(b->get_component<engine::PolygonCollider2D>(), nullptr);
        EXPECT_NE(b->get_component<engine::AudioSource>(), nullptr);
        auto* controller = b->get_component<game::CarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->centerOfMass);
        int motors = 0;
        for (auto* j : b->get_components<engine::WheelJoint2D>()) motors += j->use_motor() ? 1 : 0;
        EXPECT_EQ(motors, 1) << v.name;
        EXPECT_NE(body->find("NO2_port"), nullptr);
        EXPECT_NE(car->transform()->find("Body/VehicleSprite"), nullptr);
        bool head = false, coins = false;
        for (auto* c : car->get_components_in_children<engine::Collider2D>(true)) {
            if (c->get_component<game::DeadTrigger>() && c->is_trigger()) head = true;
            if (c->compare_tag("CoinTrigger") && c->is_trigger()) coins = true;
        }
        EXPECT_TRUE(head) << v.name;
        EXPECT_TRUE(coins) << v.name;
        for (const char* w : {"Wheels/Wheel_1", "Wheels/Drive_Wheel"}) {
            engine::Transform* wheel = car->transform()->find(w);
            ASSERT_NE(wheel, nullptr) << v.name << " " << w;
            auto* circle = wheel->game_object()->get_component<engine::CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            EXPECT_GE(circle->friction(), 1.f);
            EXPECT_NE(wheel->game_object()->get_component<engine::Rigidbody2D>(), nullptr);
        }
    }
    EXPECT_TRUE(engine::Resources::has_template("vesk/prefab/racing/StartPoint"));
    EXPECT_TRUE(engine::Resources::has_template("vesk/prefab/effect/NO2_effect"));
}

// Each vehicle is drawn as its own shape: side by side at one size, the covered pixels of any two
// vehicles' pictures differ over a good share of the picture.
TEST(VehicleLook, EveryVehicleHasItsOwnSilhouette) {
    constexpr int kW = 120, kH = 80;
    constexpr double kLeastDifferingShare = 0.08;
    const auto& vehicles = content::vehicle_table();
    auto covered = [](const engine::ImageData& img, size_t i) { return img.rgba[i * 4 + 3] > 127; };
    for (size_t a = 0; a < vehicles.size(); ++a)
        for (size_t b = a + 1; b < vehicles.size(); ++b) {
            auto pa = content::vehicle_side_view(vehicles[a], kW, kH);
            auto pb = content::vehicle_side_view(vehicles[b], kW, kH);
            ASSERT_EQ(pa->rgba.size(), pb->rgba.size());
            int differing = 0;
            for (size_t i = 0; i < static_cast<size_t>(kW * kH); ++i)
                differing += covered(*pa, i) != covered(*pb, i);
            EXPECT_GE(static_cast<double>(differing) / (kW * kH), kLeastDifferingShare)
                << vehicles[a].name << " and " << vehicles[b].name << " look alike";
        }
}

// Every side view is fitted whole into its picture at each size the game draws: the margin stays clear
// on all four sides (nothing of the body, its parts, the driver, the wheels or the shadow is cut off)
// and the vehicle fills the picture up to the margin along its width or its height.
TEST(VehicleLook, SideViewsFitWholeInsideTheirMargin) {
    struct Case {
        const char* where;
        int width, height;
        content::SideViewStyle style;
    } cases[] = {
        {"garage", 400, 220, {.margin = 16, .shadow = true}},
        {"garage in the air", 400, 220, {.margin = 16, .shadow = false}},
        {"menu card", 320, 200, {.margin = 18, .shadow = true}},
        {"progress bar", 92, 60, {}},
        {"tall and narrow", 60, 120, {.margin = 4, .shadow = true}},
    };
    for (const Case& c : cases)
        for (const content::VehicleSpec& v : content::vehicle_table()) {
            SCOPED_TRACE(std::string(c.where) + ", " + v.name);
            auto img = content::vehicle_side_view(v, c.width, c.height, c.style);
            ASSERT_EQ(img->width, c.width);
            ASSERT_EQ(img->height, c.height);
            int x0 = c.width, x1 = -1, y0 = c.height, y1 = -1;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    if (img->rgba[static_cast<size_t>((y * c.width + x) * 4 + 3)] > 0) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0) << "nothing drawn";
            const int clear = static_cast<int>(c.style.margin) - 1;
            EXPECT_GE(x0, clear);
            EXPECT_GE(y0, clear);
            EXPECT_LT(x1, c.width - clear);
            EXPECT_LT(y1, c.height - clear);
            const int reach = static_cast<int>(c.style.margin) + 2;
            const bool fills_width = x0 <= reach && x1 >= c.width - 1 - reach;
            const bool fills_height = y0 <= reach && y1 >= c.height - 1 - reach;
            EXPECT_TRUE(fills_width || fills_height)
                << "drawn over x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
        }
}

// The progress bar's marker shows the vehicle being raced: the stored choice, or the first vehicle
// when the start point falls back to it.
TEST_F(RaceContent, ProgressMarkerShowsTheVehicleBeingRaced) {
    struct Case {
        int stored;
        int shown;
    } cases[] = {{0, 0}, {3, 3}, {4, 4}, {99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored vehicle " + std::to_string(c.stored));
        engine::Preferences::delete_all();
        engine::Preferences::set_int(prefs::selected_car.name, c.stored);
        ASSERT_TRUE(eng->load_scene_now("Level0-1"));
        advance(1);
        game::play_GUI* hud = game::play_GUI::Instance.get();
        ASSERT_TRUE(hud && hud->carProgressbar);
        int active = 0;
        for (size_t i = 0; i < content::vehicle_table().size(); ++i) {
            engine::Transform* picture = hud->carProgressbar->find("vehicle_" + std::to_string(i));
            ASSERT_NE(picture, nullptr) << i;
            const bool shown = picture->game_object()->active_self();
            active += shown;
            EXPECT_EQ(shown, static_cast<int>(i) == c.shown) << "vehicle " << i;
        }
        EXPECT_EQ(active, 1);
    }
}

// Map 0 is driven to its first flag with the gas alone, whichever vehicle is chosen.
TEST_F(RaceContent, EveryVehicleReachesTheFirstFlagOfMapZeroOnTheGasAlone) {
    for (size_t car = 0; car < content::vehicle_table().size(); ++car) {
        engine::Preferences::delete_all();
        engine::Preferences::set_int(prefs::selected_car.name, static_cast<int>(car));
        ASSERT_TRUE(eng->load_scene_now("Level0-1"));
        press(engine::Key::Right);
        game::GameManager* gm = game::GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        for (int i = 0; i < 60 * 60 && !gm->is_finished && !gm->isDead; ++i) step(1);
        EXPECT_TRUE(gm->is_finished) << "vehicle " << car;
        EXPECT_FALSE(gm->isDead) << "vehicle " << car;
        EXPECT_EQ(engine::Preferences::get_int(prefs::level_stars(0).name), 1) << "vehicle " << car;
        release(engine::Key::Right);
        step(1);
    }
}

// The motor wheel turns with the vehicle's motor in every frame: on the gas, coasting and braking, in the
// air and on the ground, whether the motor changed in that frame's steps or stayed as it was.
TEST_F(RaceContent, TheMotorWheelDrivesWithTheVehiclesMotorEveryFrame) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    game::CarController* car = nullptr;
    for (int i = 0; i < 120 && !(car && car->motorWheel); ++i) {
        step(1);
        car = game::CarController::Instance.get();
    }
    ASSERT_TRUE(car && car->motorWheel);
    struct Phase {
        const char* what;
        engine::Key key;
        int frames;
    } phases[] = {{"gas", engine::Key::Right, 150},
                  {"coast", engine::Key::Unknown, 90},
                  {"brake", engine::Key::Left, 90},
                  {"gas again", engine::Key::Right, 60}};
    int unchanged = 0;
    for (const Phase& p : phases) {
        if (p.key != engine::Key::Unknown) press(p.key);
        for (int i = 0; i < p.frames; ++i) {
            const float before = car->motor.motor_speed;
            step(1);
            unchanged += car->motor.motor_speed == before;
            ASSERT_EQ(car->motorWheel->motor().motor_speed, car->motor.motor_speed)
                << p.what << " frame " << i;
        }
        if (p.key != engine::Key::Unknown) release(p.key);
    }
    EXPECT_GT(unchanged, 0) << "some frames leave the motor as it was";
}

// The camera's look ahead reads the ground's height from the terrain's points; on every map it reads what a
// ray cast straight down reads, between the points, past the ends and from below the ground. (The x values
// stay off the points themselves: a long ray through the very joint of two edges can slip between them.)
TEST_F(RaceContent, LookAheadReadsTheGroundAsARayCastDoes) {
    for (const content::MapSpec& m : content::map_table()) {
        const std::string name = content::race_scene_name(m.number, true);
        ASSERT_TRUE(eng->load_scene_now(name));
        engine::GameObject* cam = engine::GameObject::find_with_tag("MainCamera");
        ASSERT_NE(cam, nullptr);
        auto* look = cam->get_component<game::camera_look_ahead>();
        ASSERT_NE(look, nullptr);
        const auto& pts =
            engine::GameObject::find_with_tag("Ground")->get_component<engine::EdgeCollider2D>()->points();
        int compared = 0, missed = 0;
        // Forwards in small steps, then backwards in long ones (the look moves either way).
        std::vector<float> xs;
        for (float x = pts.front().x - 3.013f; x < pts.back().x + 3.f; x += 0.37f) xs.push_back(x);
        for (float x = pts.back().x + 2.9f; x > pts.front().x - 3.f; x -= 4.71f) xs.push_back(x);
        for (const float x : xs) {
            const float ground = content::terrain_height(m, x);
            for (float dy : {0.f, 3.f, -50.f, -75.f, 120.f, 150.f}) {
                const float y = ground + dy;
                auto hit = engine::Physics2D::raycast({x, y + 60.f}, {0, -1}, 200.f,
                                                      engine::Physics2D::kDefaultRaycastLayers, false);
                if (hit && !hit->collider->compare_tag("Ground")) continue;  // the vehicle in the way
                const std::optional<float> read = look->ground_at(x, y);
                ASSERT_EQ(read.has_value(), hit.has_value()) << name << " x " << x << " y " << y << " y " << y;
                if (!hit) {
                    ++missed;
                    continue;
                }
                EXPECT_NEAR(*read, hit->point.y, 1e-3f) << name << " x " << x;
                ++compared;
            }
        }
        EXPECT_GT(compared, 1000) << name;
        EXPECT_GT(missed, 100) << name;
    }
}

// The look ahead keeps the segment it read last and walks on from it as the vehicle drives: whatever the
// pace (slow, a segment a frame, past the few segments it walks, backwards) and at the very points where two
// segments meet, it reads the same segment, and so the same height, as a search of the whole profile does.
TEST_F(RaceContent, LookAheadFollowsTheVehicleOntoTheSameSegmentsAsASearch) {
    for (const content::MapSpec& m : content::map_table()) {
        const std::string name = content::race_scene_name(m.number, true);
        ASSERT_TRUE(eng->load_scene_now(name));
        auto* look =
            engine::GameObject::find_with_tag("MainCamera")->get_component<game::camera_look_ahead>();
        ASSERT_NE(look, nullptr);
        engine::GameObject* ground = engine::GameObject::find_with_tag("Ground");
        const auto* edge = ground->get_component<engine::EdgeCollider2D>();
        std::vector<engine::Vec2> world;
        for (engine::Vec2 p : edge->points()) {
            const engine::Vec3 w =
                ground->transform()->transform_point({p.x + edge->offset().x, p.y + edge->offset().y, 0});
            world.push_back({w.x, w.y});
        }
        ASSERT_GT(world.size(), 100u) << name;
        const auto searched = [&](float x) {
            auto right = std::upper_bound(world.begin(), world.end(), x,
                                          [](float v, engine::Vec2 p) { return v < p.x; });
            if (right == world.end()) --right;
            const engine::Vec2 a = *(right - 1), b = *right;
            return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
        };
        // Each frame reads two places ahead of the vehicle, near and far, as the camera does.
        const auto read_two = [&](float near, float far) {
            for (float at : {near, far}) {
                if (at < world.front().x || at > world.back().x) continue;
                const float expected = searched(at);
                const std::optional<float> read = look->ground_at(at, expected);
                ASSERT_TRUE(read) << name << " x " << at;
                ASSERT_EQ(*read, expected) << name << " x " << at;
            }
        };
        const auto frame = [&](float x) { read_two(x + look->near_ahead, x + look->far_ahead); };
        const float start = world.front().x - look->near_ahead;
        for (float pace : {0.013f, 0.23f, 0.5f, 0.77f, 1.45f, 1.6f, 7.f}) {
            for (float x = start; x < world.back().x; x += pace) frame(x);
            for (float x = world.back().x; x > start; x -= pace * 3.f) frame(x);
        }
        // Exactly on the points, one after another and every third one.
        for (std::size_t step : {1u, 3u})
            for (std::size_t i = 0; i + 12 < world.size(); i += step) read_two(world[i].x, world[i + 12].x);
    }
}

}  // namespace
