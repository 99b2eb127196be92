#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/core/pref_keys.h"
#include "game/core/shown_distance.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/gauge.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/race_distance_record.h"
#include "pickup_support.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using game::GameManager;

TEST(RaceRules, TargetFlagAndStarsForStoredStars) {
    struct Case {
        int stored;
        int target;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {-1, 1}, {7, 3}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::target_flag_index(c.stored), c.target) << c.stored;
    struct Stars {
        float x;
        int stars;
    } stars[] = {{-5, 0}, {99.9f, 0}, {100, 1}, {199, 1}, {200, 2}, {299.9f, 2}, {300, 3}, {1000, 3}};
    for (const Stars& s : stars) EXPECT_EQ(GameManager::stars_at(s.x, 100, 200, 300), s.stars) << s.x;
}

// The label rounds as the record does, so the result screen repeats the last label; behind the start it
// reads 0m, never a negative distance.
TEST(RaceRules, DistanceLabelAndRecordRoundHalfToEvenAndTheLabelNeverGoesBelowZero) {
    struct Case {
        float x;
        const char* label;
        int record;
    } cases[] = {{123.7f, "124m", 124}, {0.99f, "1m", 1},    {2.5f, "2m", 2},      {3.5f, "4m", 4},
                 {-0.5f, "0m", 0},      {-33.2f, "0m", -33}, {259.f, "259m", 259}, {0.f, "0m", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::distance_text(c.x), c.label) << c.x;
        EXPECT_EQ(GameManager::record_distance(c.x), c.record) << c.x;
    }
}

// A label that follows a distance frame by frame reads what the one-off text reads at every step: small
// moves within the shown metre, the ties on either side of it, crossing back, and distances it cannot show.
TEST(RaceRules, KeptDistanceTextReadsAsTheOneOffTextAtEveryStep) {
    const double steps[] = {
        2.2,     2.49,      2.5,          2.51,        1.5,
        1.49999, 1.5000001, 3.49,         3.5,         3.49,
        0.2,     -0.4,      -0.5,         -7.0,        0.49,
        0.5,     0.51,      1e12,         999999999.5, 1e9,
        -1e12,   1e-300,    std::nan(""), 42.0,        std::numeric_limits<double>::infinity(),
        41.6,    42.5,      43.5};
    game::shown_distance::kept_text kept;
    for (double d : steps) EXPECT_EQ(kept.text_for(d), game::shown_distance::text(d)) << d;
    EXPECT_EQ(game::shown_distance::text(123.7), "124m");
    EXPECT_EQ(game::shown_distance::text(1e12), "1000000000m");
}

class RaceManager : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }
    GameManager* load(const char* scene = "Level0-1") {
        EXPECT_TRUE(eng->load_scene_now(scene));
        step(45);  // the car is found and has settled
        GameManager* gm = GameManager::Instance.get();
        EXPECT_NE(gm, nullptr);
        EXPECT_TRUE(gm && gm->is_racing);
        return gm;
    }
    engine::Rigidbody2D* body() {
        return game::CarController::Instance->get_component<engine::Rigidbody2D>();
    }
    // Moves the whole vehicle (body and wheels) so its body stands at x, a little above where it was.
    void put_car_at(float x) {
        engine::Transform* root = game::CarController::Instance->transform()->parent();
        const engine::Vec3 b = body()->transform()->position();
        root->set_position(root->position() + engine::Vec3{x - b.x, 2, 0});
        for (auto* rb : root->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
            rb->set_velocity({0, 0});
            rb->set_angular_velocity(0);
        }
    }
};

TEST_F(RaceManager, ReachingTheTargetFlagEarnsTheNextStar) {
    struct Case {
        int stored;
        bool flag1_shown, flag2_shown;
        const char* target;
        int after;
    } cases[] = {
        {0, true, true, "finish_flag", 1},
        {1, false, true, "finish_flag (1)", 2},
        {2, false, false, "finish_flag (2)", 3},
        {3, false, false, "finish_flag (2)", 3},
    };
    int runs = 0;
    for (const Case& c : cases) {
        engine::Preferences::set_int(prefs::level_stars(0).name, c.stored);
        GameManager* gm = load();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->finish_point_1_star->active_self(), c.flag1_shown) << c.stored;
        EXPECT_EQ(gm->finish_point_2_star->active_self(), c.flag2_shown) << c.stored;
        ASSERT_NE(gm->target_flag(), nullptr);
        EXPECT_EQ(gm->target_flag()->name(), c.target);
        const float target_x = gm->target_flag()->transform()->position().x;
        put_car_at(target_x - 3);
        step(2);
        EXPECT_FALSE(gm->is_finished) << c.stored;
        put_car_at(target_x + 0.5f);
        step(2);
        EXPECT_TRUE(gm->is_finished) << c.stored;
        ++runs;
        EXPECT_EQ(engine::Preferences::get_int(prefs::level_stars(0).name), c.after) << c.stored;
        EXPECT_EQ(engine::Preferences::get_int(prefs::count_play_finish.name), runs);
        EXPECT_EQ(engine::Preferences::get_int(prefs::is_fist_time_win.name), 1);
        EXPECT_EQ(engine::Preferences::get_int(prefs::last_distance(0).name),
                  game::race_distance_record::distance);
        // Frozen: the controller is off and the body static.
        EXPECT_FALSE(game::CarController::Instance->enabled());
        EXPECT_EQ(body()->body_type(), engine::RigidbodyType2D::Static);
        EXPECT_TRUE(GameManager::IsMoveCarCenter);
        // No second ending, whatever happens next.
        gm->isDead = true;
        gm->StartDead();
        step(60);
        EXPECT_FALSE(gm->is_ending);
        EXPECT_EQ(engine::Preferences::get_int(prefs::count_play_finish.name), runs);
        // 3 s after the finish the camera is moved over the car.
        step(150);
        auto* cam = engine::find_object_of_type<engine::Camera>();
        EXPECT_NEAR(cam->transform()->position().x, body()->position().x, 1e-3f);
    }
}

TEST_F(RaceManager, DistanceFollowsTheCar) {
    GameManager* gm = load();
    put_car_at(42.7f);
    step(1);
    EXPECT_EQ(game::race_distance_record::distance,
              static_cast<int>(std::lround(gm->car_transform->position().x)));
}

// The run's record is the vehicle's whole metres in every frame, ties to even, both ways along the track,
// and again after something else wrote it.
using RunRecord = pickup_test::PickupRace;
TEST_F(RunRecord, FollowsTheVehicleEveryFrame) {
    build(3000);
    const struct {
        float x;
        int written;  // written into the record before the frame; -1 for nothing
        int record;
    } steps[] = {
        {42.4f, -1, 42},  {42.6f, -1, 43}, {42.5f, -1, 42}, {43.5f, -1, 44}, {43.4f, -1, 43},
        {44.49f, -1, 44}, {41.5f, -1, 42}, {43.4f, 7, 43},  {43.4f, 0, 43},  {0.2f, -1, 0},
        {-0.5f, -1, 0},   {-3.2f, -1, -3}, {-3.5f, -1, -4}, {0.4f, 9, 0},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << "x " << st.x << " written " << st.written);
        if (st.written >= 0) game::race_distance_record::distance = st.written;
        drive_to(st.x);
        EXPECT_EQ(game::race_distance_record::distance, st.record);
    }
}

TEST_F(RaceManager, RefillStepsCapAndFullNotice) {
    GameManager* gm = load();
    gm->TotalFuel = 50;
    gm->AddFuel(30);
    step(15);
    EXPECT_NEAR(gm->TotalFuel, 65.f, 1e-3f);  // one step a frame: each wait lasts a frame
    step(15);
    EXPECT_NEAR(gm->TotalFuel, 80.f, 1e-3f);
    step(5);
    EXPECT_NEAR(gm->TotalFuel, 80.f, 1e-3f);  // 30 steps and no more
    EXPECT_NEAR(gm->fuel_need(), 30.f, 1e-3f);

    // A full tank stays at 100; the notice comes at most once in 5 s, also over overlapping refills.
    GameManager::last_fuel_full_time = -100;
    gm->TotalFuel = 100;
    gm->AddFuel(10);
    gm->AddFuel(10);
    step(1);
    EXPECT_EQ(gm->TotalFuel, 100.f);
    const float first = GameManager::last_fuel_full_time;
    EXPECT_NEAR(first, engine::Time::time(), 1e-4f);
    step(40);
    EXPECT_EQ(gm->TotalFuel, 100.f);
    EXPECT_EQ(GameManager::last_fuel_full_time, first);
    step(300);
    gm->AddFuel(5);
    step(2);
    EXPECT_GT(GameManager::last_fuel_full_time, first + 5.f);
}

TEST_F(RaceManager, FuelTimeIsReadBeforeEveryTick) {
    GameManager* gm = load();
    game::gauge* g = gm->gauge_fuel.get();
    ASSERT_NE(g, nullptr);
    // Short ticks: once the pending wait has run out, the gauge follows the fuel within a tick.
    gm->FuelTime = 0.1f;
    step(60);
    gm->TotalFuel = 40;
    step(9);
    EXPECT_FLOAT_EQ(g->value, 0.4f);
    // A longer tick is taken at the next tick: the gauge then stands still for its whole length, and
    // moves at its end.
    gm->FuelTime = 2;
    step(9);
    gm->TotalFuel = 70;
    step(90);
    EXPECT_FLOAT_EQ(g->value, 0.4f);
    step(40);
    EXPECT_FLOAT_EQ(g->value, 0.7f);
}

TEST_F(RaceManager, StartDeadGuards) {
    GameManager* gm = load();
    // Not down: nothing.
    gm->StartDead();
    step(60);
    EXPECT_FALSE(gm->is_ending);
    EXPECT_TRUE(engine::Log::contains("StartDead()"));
    EXPECT_TRUE(engine::Log::contains("DEAD"));
    EXPECT_EQ(engine::Preferences::get_int(prefs::count_play_finish.name), 0);
    // Down: one ending, one failure, however often it is asked for.
    engine::GameObject* root = game::CarController::Instance->transform()->parent()->game_object();
    gm->isDead = true;
    gm->StartDead();
    gm->StartDead();
    EXPECT_TRUE(gm->is_ending);
    EXPECT_TRUE(gm->is_end_game());
    step(40);
    EXPECT_EQ(engine::Preferences::get_int(prefs::count_play_finish.name), 1);
    // The wreck split: the copy shows the body, the car keeps only its wheels.
    step(200);
    auto cars = engine::GameObject::find_game_objects_with_tag("Car");
    ASSERT_EQ(cars.size(), 1u);  // the copy's body; the car's own body is inactive
    EXPECT_NE(cars[0]->transform()->parent()->game_object(), root);
    EXPECT_FALSE(cars[0]->transform()->parent()->find("Wheels")->game_object()->active_self());
    EXPECT_TRUE(GameManager::IsMoveCarCenter);
    // Reaching the flag now starts no success ending.
    gm->car_transform->set_position({1000, 10, 0});
    step(2);
    EXPECT_FALSE(gm->is_finished);
    EXPECT_EQ(engine::Preferences::get_int(prefs::count_play_finish.name), 1);
}

// The wreck is a new vehicle: it settles for its own first moments, then falls, whatever the live car
// was doing when it crashed.
TEST_F(RaceManager, TheWreckSettlesThenFalls) {
    GameManager* gm = load();
    engine::GameObject* root = game::CarController::Instance->transform()->parent()->game_object();
    // Crash high above the ground, driving and boosting.
    root->transform()->set_position(root->transform()->position() + engine::Vec3{0, 30, 0});
    game::CarController::Instance->touch_input = 1;
    game::CarController::Instance->is_boosting = true;
    gm->isDead = true;
    gm->StartDead();
    engine::GameObject* wreck = nullptr;
    for (int i = 0; i < 60 && !wreck; ++i) {
        step(1);
        for (auto* car : engine::GameObject::find_game_objects_with_tag("Car"))
            if (car->transform()->parent()->game_object() != root) wreck = car;
    }
    ASSERT_NE(wreck, nullptr);
    auto* trigger = wreck->get_component<game::ground_trigger_v1>();
    auto* car = wreck->get_component<game::CarController>();
    auto* rb = wreck->get_component<engine::Rigidbody2D>();
    ASSERT_TRUE(trigger && car && rb);
    EXPECT_FALSE(trigger->is_settled);
    EXPECT_FALSE(car->is_boosting);
    EXPECT_EQ(car->touch_input, 0.f);
    const float y0 = rb->position().y;
    step(60);  // past its 0.6 s of settling
    EXPECT_TRUE(trigger->is_settled);
    EXPECT_EQ(rb->body_type(), engine::RigidbodyType2D::Dynamic);
    step(60);
    EXPECT_LT(rb->position().y, y0 - 1.f);
}

TEST_F(RaceManager, ContinueLiftsUprightsRefillsAndBoosts) {
    GameManager* gm = load();
    gm->isDead = true;
    gm->TotalFuel = 20;
    engine::Rigidbody2D* rb = body();
    rb->set_rotation(150);
    const float y = rb->position().y;
    gm->PlayContinueLogic();
    EXPECT_FALSE(gm->isDead);
    EXPECT_TRUE(engine::Log::contains("PlayContinueLogic()"));
    EXPECT_NEAR(game::CarController::Instance->transform()->position().y, y + 5.f, 1e-3f);
    EXPECT_NEAR(game::CarController::Instance->transform()->rotation(), 0.f, 1e-3f);
    EXPECT_TRUE(game::CarController::Instance->is_boosting);
    step(40);
    EXPECT_EQ(gm->TotalFuel, 100.f);
    EXPECT_FALSE(gm->is_ending);
}

}  // namespace
