#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "content/flow/HomeContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "game/core/pref_keys.h"
#include "game/race/GameManager.h"
#include "game/race/SmoothFollow2D.h"
#include "game/race/StartPoint.h"
#include "game/race/race_distance_record.h"
#include "game/race/racing_controller.h"
#include "game/ui/loading_GUI_v1.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using game::race_distance_record;

class RaceRecord : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
        if (!engine::Engine::has_scene("Home")) engine::Engine::register_scene("Home", [] {});
    }
};

TEST_F(RaceRecord, CommitTable) {
    struct Case {
        int stored_best;
        int distance;
        bool new_best;
        int best_after;
    } cases[] = {
        {0, 10, true, 10}, {10, 10, false, 10}, {0, -3, false, 0}, {25, 7, false, 25}, {7, 8, true, 8}};
    engine::Preferences::set_int(prefs::selected_level.name, 4);
    for (const Case& c : cases) {
        engine::Preferences::set_int(prefs::best_distance(4).name, c.stored_best);
        race_distance_record::begin_run(100);
        EXPECT_FALSE(race_distance_record::is_new_best);
        EXPECT_EQ(race_distance_record::distance, 0);
        race_distance_record::distance = c.distance;
        race_distance_record::commit_distances();
        EXPECT_EQ(race_distance_record::is_new_best, c.new_best) << c.distance;
        EXPECT_EQ(engine::Preferences::get_int(prefs::best_distance(4).name), c.best_after) << c.distance;
        EXPECT_EQ(engine::Preferences::get_int(prefs::last_distance(4).name), c.distance) << c.distance;
    }
    // Another map's keys are untouched.
    EXPECT_FALSE(engine::Preferences::has_key(prefs::best_distance(0).name));
}

TEST_F(RaceRecord, ProgressIsNotClamped) {
    race_distance_record::begin_run(900);
    race_distance_record::distance = 450;
    EXPECT_FLOAT_EQ(race_distance_record::get_progress(), 0.5f);
    race_distance_record::distance = 1000;
    EXPECT_GT(race_distance_record::get_progress(), 1.f);
}

// A race scene loaded by its name (as --scene does) records its ending under the map it is named after,
// whatever map was chosen before.
TEST_F(RaceRecord, ARaceLoadedByItsSceneRecordsUnderItsOwnMap) {
    struct Case {
        const char* scene;
        int map;
    } cases[] = {{"Level1-1", 1}, {"Level2-1", 2}, {"Level0-1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Preferences::delete_all();
        engine::Preferences::set_int(game::prefs::selected_level.name, c.map == 0 ? 3 : 0);
        ASSERT_TRUE(eng->load_scene_now(c.scene));
        step(30);
        game::GameManager* gm = game::GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        gm->isDead = true;
        gm->StartDead();
        step(240);
        EXPECT_EQ(game::GameManager::selected_level(), c.map);
        EXPECT_TRUE(engine::Preferences::has_key(game::prefs::last_distance(c.map).name));
        for (int other = 0; other < 4; ++other) {
            if (other == c.map) continue;
            EXPECT_FALSE(engine::Preferences::has_key(game::prefs::last_distance(other).name)) << other;
        }
    }
}

TEST_F(RaceRecord, ReplayReloadsTheRaceWithTimeRunning) {
    ASSERT_TRUE(eng->load_scene_now("Level2-1"));
    step(5);
    engine::Time::set_time_scale(0);
    game::racing_controller::Replay();
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name), "Current");
    EXPECT_EQ(engine::Time::time_scale(), 1.f);
    step(2);
    EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level2-1");
    ASSERT_NE(game::GameManager::Instance.get(), nullptr);
    EXPECT_FALSE(game::GameManager::Instance->is_finished);
}

TEST_F(RaceRecord, HomeLoadsTheHomeScene) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(5);
    engine::Time::set_time_scale(0);
    game::racing_controller::Home();
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name), "Home");
    EXPECT_EQ(engine::Time::time_scale(), 1.f);
    step(2);
    EXPECT_EQ(engine::SceneManager::active_scene_name(), "Home");
}

// With no home scene in the game the overlay would cover the result screen for good: nothing happens.
TEST_F(RaceRecord, HomeWithoutAHomeSceneStaysOnTheResultScreen) {
    // Scenes are registered for the whole process: the real home scene comes back however this test ends,
    // so the tests after it in the same process see it.
    struct RestoreHome {
        ~RestoreHome() { content::register_home_scene(); }
    } restore;
    engine::Engine::unregister_scene("Home");
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(5);
    game::racing_controller::Home();
    step(2);
    EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level0-1");
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name), "Home");
    auto* overlay = game::loading_GUI_v1::Instance.get();
    EXPECT_TRUE(!overlay || !overlay->game_object()->active_in_hierarchy())
        << "no overlay left over the screen";
}

TEST_F(RaceRecord, UnknownNextSceneLoadsNothing) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(2);
    for (const char* next : {"", "Garage", "current"}) {
        engine::Preferences::set_string(prefs::next_scene.name, next);
        game::racing_controller::LoadNextScene();
        step(2);
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level0-1") << next;
    }
}

TEST_F(RaceRecord, StartPointMakesTheSelectedCarOrTheFirst) {
    struct Case {
        int selected;
        const char* made;
        bool logged;
    } cases[] = {{1, "car_1(Clone)", false},
                 {4, "car_4(Clone)", false},
                 {9, "car_0(Clone)", true},
                 {-1, "car_0(Clone)", true}};
    for (const Case& c : cases) {
        engine::Log::clear();
        engine::Preferences::set_int(prefs::selected_car.name, c.selected);
        ASSERT_TRUE(eng->load_scene_now("Level0-1"));
        step(1);
        auto* sp = game::GameManager::Instance->startPoint->get_component<game::StartPoint>();
        ASSERT_NE(sp, nullptr);
        ASSERT_TRUE(sp->car);
        EXPECT_EQ(sp->car->name(), c.made) << c.selected;
        EXPECT_EQ(sp->car->transform()->position(), sp->transform()->position());
        EXPECT_EQ(engine::Log::contains("StartPoint: no vehicle " + std::to_string(c.selected) +
                                        ", using vehicle 0"),
                  c.logged);
    }
}

// The camera's zoom rule, frame by frame.
TEST(RaceCameraZoom, HoldsUntilFiveFramesAgreeThenStepsByTheLimits) {
    game::SmoothFollow2D f;
    float cam_z = -15;
    // Near the start: no zoom.
    EXPECT_EQ(f.compute_zoom(10, cam_z), 0.f);
    // Driving fast: the first four frames hold (the history starts mixed), then 0.1 outwards a frame.
    float x = 10;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.compute_zoom(x += 1, cam_z), 0.f) << i;
    float z = f.compute_zoom(x += 1, cam_z);
    EXPECT_FLOAT_EQ(z, -0.1f);
    for (int i = 0; i < 300; ++i) {
        cam_z = -15 + z;
        z = f.compute_zoom(x += 1, cam_z);
        EXPECT_GE(z, -15.f);
    }
    EXPECT_EQ(z, -15.f);  // clamped: the camera sits at z = -30
    // A sudden stop: five frames to agree, then 0.03 inwards a frame.
    cam_z = -30;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.compute_zoom(x, cam_z), -15.f) << i;
    EXPECT_FLOAT_EQ(f.compute_zoom(x, cam_z), -15.f + 0.03f);
    // Backwards: a positive raw value is clamped to 0 at most, never closer than z = -15.
    game::SmoothFollow2D b;
    for (int i = 0; i < 20; ++i) EXPECT_LE(b.compute_zoom(100.f - static_cast<float>(i), -15), 0.f);
}

// The history the camera starts with alternates, in, out, in, out, in (oldest first): zooming inwards from
// the start it holds for three frames, outwards for four, and either way moves once five frames agree.
TEST(RaceCameraZoom, TheStartingHistoryHoldsInwardsForThreeFramesAndOutwardsForFour) {
    struct Case {
        const char* name;
        float pace;  // metres a frame the target moves
        int held;
        float moved;  // the first zoom that is not held, with the camera at z = -20
    } cases[] = {
        {"inwards (driving back)", -1.f, 3, -5.f + 0.03f},
        {"outwards (driving on)", 1.f, 4, -5.f - 0.1f},
    };
    for (const Case& c : cases) {
        game::SmoothFollow2D f;
        float x = 50;
        // As if the target had stood there the frame before, with the camera at this zoom.
        f.last_target_x = x;
        f.last_zoom = -5;
        for (int i = 0; i < c.held; ++i) EXPECT_EQ(f.compute_zoom(x += c.pace, -20), -5.f) << c.name << i;
        EXPECT_FLOAT_EQ(f.compute_zoom(x += c.pace, -20), c.moved) << c.name;
    }
}

class RaceCamera : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::GameManager::IsMoveCarCenter = false;
        cam = engine::GameObject::create("Main Camera");
        cam->transform()->set_position({0, 0, -15});
        cam->add_component<engine::Camera>();
        follow = cam->add_component<game::SmoothFollow2D>();
        target = engine::GameObject::create("Body");
        target->set_tag("Car");
    }
    engine::GameObject* cam = nullptr;
    engine::GameObject* target = nullptr;
    game::SmoothFollow2D* follow = nullptr;
};

TEST_F(RaceCamera, FollowsTheTargetAtFifteenNearTheStart) {
    target->transform()->set_position({4, 3, 0});
    step(2);
    ASSERT_TRUE(follow->target);
    engine::Vec3 c = cam->transform()->position();
    EXPECT_NEAR(c.x, 4.f, 1e-3f);
    EXPECT_NEAR(c.y, 3.f, 1e-3f);
    EXPECT_NEAR(c.z, -15.f, 1e-3f);
}

TEST_F(RaceCamera, ZoomsOutWhileDrivingFastDownToThirty) {
    step(2);
    float x = 11;
    for (int i = 0; i < 400; ++i) {
        target->transform()->set_position({x += 1.f, 0, 0});
        step(1);
    }
    EXPECT_NEAR(cam->transform()->position().z, -30.f, 1e-3f);
    EXPECT_NEAR(cam->transform()->position().x, x, 1e-3f);
}

TEST_F(RaceCamera, StandsStillWhileTheRaceManagerHoldsIt) {
    step(2);
    game::GameManager::IsMoveCarCenter = true;
    const engine::Vec3 before = cam->transform()->position();
    target->transform()->set_position({50, 5, 0});
    step(10);
    EXPECT_EQ(cam->transform()->position(), before);
    game::GameManager::IsMoveCarCenter = false;
    step(1);
    // The smooth damp lands within a ten-thousandth of the frame's movement.
    EXPECT_NEAR(cam->transform()->position().x, 50.f, 50.f * 1e-4f);
}

TEST_F(RaceCamera, NoTargetNoMovement) {
    target->set_tag("Untagged");
    step(2);
    target->set_tag("Car");  // looked up only once, after the first frame
    target->transform()->set_position({20, 0, 0});
    step(5);
    EXPECT_EQ(cam->transform()->position(), (engine::Vec3{0, 0, -15}));
}

}  // namespace
