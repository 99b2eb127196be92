#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "game/race/CarController.h"
#include "game/race/ground_trigger_v1.h"
#include "support/EngineFixture.h"

namespace {

using game::CarController;

// A bare vehicle: a root with "Body" (rigid body, box shape, controller) and an empty "Wheels".
class RaceCar : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::create("car");
        body = engine::GameObject::create("Body", root->transform());
        rb = body->add_component<engine::Rigidbody2D>();
        rb->set_mass(10);
        auto* shape = body->add_component<engine::PolygonCollider2D>();
        shape->set_points({{-1.5f, -0.4f}, {1.5f, -0.4f}, {1.5f, 0.4f}, {-1.5f, 0.4f}});
        engine::GameObject::create("Wheels", root->transform());
        engine::GameObject::create("NO2_port", body->transform());
        car = body->add_component<CarController>();
        car->isMobile = true;  // the tests drive touch_input themselves
        car->base_motor_power = 1200;
        car->motorPower = 1200;
        car->maxSpeed = 23;
        car->RotateForce_for_MASS_10 = 400;
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    CarController* car = nullptr;
};

TEST_F(RaceCar, PedalAlgebra) {
    car->Acceleration();
    car->Acceleration();
    EXPECT_EQ(car->touch_input, 2.f);
    EXPECT_TRUE(car->gas());
    car->Brake();
    EXPECT_EQ(car->touch_input, 1.f);
    car->Brake();
    EXPECT_EQ(car->touch_input, 0.f);  // both pedals held: no pedal
    EXPECT_FALSE(car->gas());
    EXPECT_FALSE(car->reverse());
    car->Brake();
    EXPECT_TRUE(car->reverse());
    car->Acceleration();
    car->Acceleration();
    car->GasBrakeRelease();  // releasing one of two pedals clears both
    EXPECT_EQ(car->touch_input, 0.f);
    EXPECT_FALSE(car->gas());
}

TEST_F(RaceCar, KeyboardAxisCountsInEveryMode) {
    press(engine::Key::Right);
    step(10);
    EXPECT_TRUE(car->gas());
    car->touch_input = -1;  // gas from the axis wins over a brake pedal
    EXPECT_TRUE(car->gas());
    EXPECT_FALSE(car->reverse());
    release(engine::Key::Right);
    press(engine::Key::Left);
    step(20);
    car->touch_input = 0;
    EXPECT_TRUE(car->reverse());
    // Off mobile the physics step copies the axis into the pedal state.
    car->isMobile = false;
    car->physics_step(0.02f);
    EXPECT_LT(car->touch_input, 0.f);
}

// One physics step reads the pedals once for the motor and the torques; the smoke, last, sees the touch
// input as the step leaves it: off the phone the step hands the keyboard's axis over to the touch input.
TEST_F(RaceCar, TheSmokeSeesTheTouchInputTheStepLeaves) {
    auto* smoke =
        engine::GameObject::create("Smoke", body->transform())->add_component<engine::ParticleEmitter>();
    car->smoke = smoke;
    car->useSmoke = true;
    car->is_grounded = true;
    struct Case {
        const char* name;
        bool mobile;
        bool key_right;
        bool smoking;
    } cases[] = {
        {"phone, gas pedal", true, false, true},
        {"desktop, gas pedal alone: the axis takes over", false, false, false},
        {"desktop, right key held", false, true, true},
    };
    for (const Case& c : cases) {
        if (c.key_right) {
            press(engine::Key::Right);
            step(20);
        }
        car->isMobile = c.mobile;
        car->touch_input = 1;
        car->speed = 5;
        car->motor.motor_speed = -600;
        smoke->set_emission_enabled(!c.smoking);
        car->physics_step(0.02f);
        EXPECT_LT(car->motor.motor_speed, -600.f) << c.name << ": the gas drove the motor";
        EXPECT_EQ(smoke->emission_enabled(), c.smoking) << c.name;
        if (c.key_right) release(engine::Key::Right);
    }
}

TEST_F(RaceCar, MotorApproachTable) {
    struct Case {
        const char* name;
        float pedal;
        bool grounded;
        float speed;
        float expected;  // motor speed after one 0.02 s step from -600
    } cases[] = {
        {"gas", 1, true, 5, -600.f + (-1200.f + 600.f) * 0.028f},
        {"gas above top speed", 1, true, 24, -600.f + 600.f * 0.028f},
        {"gas in the air", 1, false, 5, -600.f},
        {"reverse", -1, true, -5, -600.f + 1800.f * 0.028f},
        {"reverse past top speed", -1, true, -24, -600.f + 600.f * 0.06f},
        {"reverse in the air", -1, false, -5, -600.f},
        {"coast", 0, true, 5, -600.f + 600.f * 0.006f},
        {"coast in the air", 0, false, 5, -600.f},
    };
    for (const Case& c : cases) {
        car->motor.motor_speed = -600;
        car->touch_input = c.pedal;
        car->is_grounded = c.grounded;
        car->speed = c.speed;
        car->physics_step(0.02f);
        EXPECT_NEAR(car->motor.motor_speed, c.expected, 1e-3f) << c.name;
        EXPECT_EQ(car->motorPower, c.speed > 23.f ? 0.f : 1200.f) << c.name;
    }
}

TEST_F(RaceCar, AirControlTorqueAndSupportTorque) {
    rb->set_mass(20);  // m = 2
    struct Case {
        const char* name;
        float pedal;
        bool airborne;
        bool grounded;
        bool support;
        float tilt;
        float air;
        float support_torque;
    } cases[] = {
        {"gas in the air: nose up", 1, true, false, true, 40, 800, 0},
        {"reverse in the air: nose down", -1, true, false, true, 40, -800, 0},
        {"no pedal in the air", 0, true, false, true, 40, 0, 0},
        {"gas on the ground, nose up", 1, false, true, true, 40, 0, -160},
        {"gas on the ground, nose down", 1, false, true, true, 200, 0, 160},
        {"reverse on the ground, nose down", -1, false, true, true, 320, 0, 160},
        {"gentle tilt", 1, false, true, true, 20, 0, 0},
        {"just past 30: nose up", 1, false, true, true, 30.5f, 0, -160},
        {"at 30: level enough", 1, false, true, true, 30, 0, 0},
        {"just below 330: nose down", 1, false, true, true, 329.5f, 0, 160},
        {"at 330: level enough", 1, false, true, true, 330, 0, 0},
        {"past 330", 1, false, true, true, 340, 0, 0},
        {"no pedal on the ground", 0, false, true, true, 40, 0, 0},
        {"support switched off", 1, false, true, false, 40, 0, 0},
        {"support needs ground", 1, false, false, true, 40, 0, 0},
    };
    for (const Case& c : cases) {
        car->touch_input = c.pedal;
        car->is_airborne = c.airborne;
        car->is_grounded = c.grounded;
        car->is_need_support_force = c.support;
        car->percent_force_support = 1;
        body->transform()->set_local_rotation(c.tilt);
        EXPECT_FLOAT_EQ(car->air_control_torque(), c.air) << c.name;
        EXPECT_FLOAT_EQ(car->support_torque(), c.support_torque) << c.name;
    }
    car->percent_force_support = 0.5f;
    car->touch_input = 1;
    car->is_airborne = false;
    car->is_grounded = true;
    car->is_need_support_force = true;
    body->transform()->set_local_rotation(100);
    EXPECT_FLOAT_EQ(car->support_torque(), -80.f);
}

TEST_F(RaceCar, AirTorqueTurnsTheBodyCounterClockwise) {
    engine::Physics2D::instance()->set_gravity({0, 0});
    step(40);  // past the 0.6 s settle
    car->is_airborne = true;
    car->touch_input = 1;
    car->physics_step(0.02f);
    engine::Physics2D::instance()->step(0.02);
    EXPECT_GT(rb->angular_velocity(), 0.f);
}

TEST_F(RaceCar, RpmPercentHoldsWhileTheMotorHasNoPower) {
    car->motorPower = 0;
    EXPECT_EQ(car->RPM_percent(), 0.f);  // before the first computation
    car->motorPower = 1200;
    car->motor.motor_speed = -960;
    EXPECT_FLOAT_EQ(car->RPM_percent(), 0.5f);
    car->ResetCar();
    EXPECT_EQ(car->motorPower, 0.f);
    car->motor.motor_speed = -1920;
    EXPECT_FLOAT_EQ(car->RPM_percent(), 0.5f);
    car->motorPower = 1200;
    EXPECT_FLOAT_EQ(car->RPM_percent(), 1.f);
}

TEST_F(RaceCar, NitroTimelineAndOverlappingBoosts) {
    engine::Physics2D::instance()->set_gravity({0, 0});
    step(40);  // settled and dynamic; mass doubled to 20
    ASSERT_EQ(rb->mass(), 20.f);
    rb->set_velocity({0, 0});
    const double t0 = engine::Time::time();
    car->NO2_boot();
    EXPECT_TRUE(car->is_boosting);
    step(1);
    // 7500 x m for one 0.02 s step on a body of mass 20 (m = 2): 15 m/s upwards.
    EXPECT_NEAR(rb->velocity().y, 15.f, 0.05f);
    EXPECT_NEAR(rb->velocity().x, 0.f, 1e-3f);
    while (static_cast<double>(engine::Time::time()) < t0 + 0.24) step(1);
    EXPECT_NEAR(rb->velocity().x, 0.f, 1e-3f);
    while (static_cast<double>(engine::Time::time()) < t0 + 0.3) step(1);
    // The push 0.25 s in: 11250 x m for one step, 22.5 m/s forwards.
    EXPECT_NEAR(rb->velocity().x, 22.5f, 0.05f);
    EXPECT_TRUE(car->is_boosting);

    // A second boost 1 s in; the first one's end clears the flag while the second still runs.
    while (static_cast<double>(engine::Time::time()) < t0 + 1.0) step(1);
    car->NO2_boot();
    while (static_cast<double>(engine::Time::time()) < t0 + 2.2) step(1);
    EXPECT_TRUE(car->is_boosting);
    while (static_cast<double>(engine::Time::time()) < t0 + 2.35) step(1);
    EXPECT_FALSE(car->is_boosting);
    while (static_cast<double>(engine::Time::time()) < t0 + 3.4) step(1);
    EXPECT_FALSE(car->is_boosting);
}

TEST_F(RaceCar, AttitudeCorrectionDuringBoost) {
    engine::Physics2D::instance()->set_gravity({0, 0});
    car->base_angular_drag = 0.05f;
    step(40);
    struct Case {
        float tilt;
        bool stop_torque_logged;
        float drag_after;
    } cases[] = {
        {10, true, 5.f},  // upright: "STOP TURQUE", drag 25 - mass
        {350, true, 5.f},
        {90, false, 0.05f},   // nose up: pushed down, drag back
        {250, false, 0.05f},  // nose down: pushed up
    };
    for (const Case& c : cases) {
        engine::Log::clear();
        rb->set_rotation(c.tilt);
        rb->set_angular_velocity(-12.5f);
        car->last_attitude_fix_time = -10;
        car->is_boosting = true;
        car->attitude_correction();
        EXPECT_EQ(engine::Log::contains("STOP TURQUE"), c.stop_torque_logged) << c.tilt;
        // Nose down, the spin it stops is logged in words, never as a bare number.
        const char* spin = "boost attitude correction, nose down: angular velocity -12.5 stopped";
        EXPECT_EQ(engine::Log::contains(spin), c.tilt == 250)
            << c.tilt;
        EXPECT_FLOAT_EQ(rb->angular_drag(), c.drag_after) << c.tilt;
        // Within 0.5 s nothing more happens.
        engine::Log::clear();
        car->attitude_correction();
        EXPECT_FALSE(engine::Log::contains("STOP TURQUE"));
    }
    car->is_boosting = false;
    car->attitude_correction();
    EXPECT_FLOAT_EQ(rb->angular_drag(), 0.05f);
    // A heavy body gets no drag rather than a negative one.
    rb->set_mass(40);
    rb->set_rotation(0);
    car->is_boosting = true;
    car->last_attitude_fix_time = -10;
    car->attitude_correction();
    EXPECT_EQ(rb->angular_drag(), 0.f);
}

// The height shown in a flight: from the body down to the ground below it, or the body's own height when
// nothing is below. The probe measures it from the frame the flight is noted.
TEST_F(RaceCar, GroundProbeMeasuresTheHeightInAFlightAndNothingBelowGivesAbsoluteY) {
    game::ground_trigger_v1::is_in_air = false;
    game::ground_trigger_v1::air_noted = false;
    auto* ground = engine::GameObject::create("Ground");
    ground->set_tag("Ground");
    ground->add_component<engine::EdgeCollider2D>()->set_points({{-20, -2}, {20, -2}});
    body->transform()->set_position({0, -1.6f, 0});
    step(48);  // the ground trigger fits its box and lets the body fall onto the ground
    ASSERT_FALSE(game::ground_trigger_v1::air_noted);

    body->transform()->set_position({0, 7.5f, 0});
    rb->set_velocity({0, 0});
    for (int i = 0; i < 30 && !game::ground_trigger_v1::air_noted; ++i) step(1);
    ASSERT_TRUE(game::ground_trigger_v1::air_noted);
    EXPECT_NEAR(CarController::fly_distance, body->transform()->position().y + 2.f, 1e-4f);

    body->transform()->set_position({100, 7.5f, 0});
    step(1);
    EXPECT_NEAR(CarController::fly_distance, body->transform()->position().y, 1e-4f);
}

TEST_F(RaceCar, PitchFollowsThePedals) {
    auto* src = body->add_component<engine::AudioSource>();
    car->EngineSoundS = src;
    src->set_pitch(1);
    // Each physics step closes a tenth (five times the 0.02 s step) of the gap to the target pitch.
    car->touch_input = 2;  // gas twice: still the top pitch
    car->EngineSoundMobile();
    EXPECT_NEAR(src->pitch(), 1.14f, 1e-5f);
    for (int i = 0; i < 4; ++i) car->EngineSoundMobile();
    EXPECT_NEAR(src->pitch(), 2.4f - 1.4f * std::pow(0.9f, 5.f), 1e-5f);
    for (int i = 0; i < 200; ++i) car->EngineSoundMobile();
    EXPECT_NEAR(src->pitch(), 2.4f, 1e-5f);
    car->touch_input = 0;
    car->EngineSoundMobile();
    EXPECT_NEAR(src->pitch(), 2.26f, 1e-5f);
    for (int i = 0; i < 200; ++i) car->EngineSoundMobile();
    EXPECT_NEAR(src->pitch(), 1.f, 1e-5f);
}

}  // namespace

namespace {

// A velocity, spin, force, torque or place that is not a finite number never reaches the world: one
// warning for each way in names the body, and the world's next step leaves it at a finite place, moving
// finitely.
TEST_F(RaceCar, NonFiniteInputsToTheBodyAreRefused) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        void (*give)(engine::Rigidbody2D&, float);
    } cases[] = {
        {"velocity", [](engine::Rigidbody2D& b, float v) { b.set_velocity({v, 0}); }},
        {"spin", [](engine::Rigidbody2D& b, float v) { b.set_angular_velocity(v); }},
        {"force", [](engine::Rigidbody2D& b, float v) { b.add_force({0, v}); }},
        {"impulse at a point",
         [](engine::Rigidbody2D& b, float v) {
             b.add_force_at_position({1, 0}, {v, 0}, engine::ForceMode2D::Impulse);
         }},
        {"torque", [](engine::Rigidbody2D& b, float v) { b.add_torque(v); }},
        {"position", [](engine::Rigidbody2D& b, float v) { b.set_position({0, v}); }},
        {"rotation", [](engine::Rigidbody2D& b, float v) { b.set_rotation(v); }},
    };
    step(2);
    int warnings = 0;
    for (const Case& c : cases) {
        for (float v : {nan, inf, -inf}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(v));
            c.give(*rb, v);
            step(1);
            const engine::Vec3 p = body->transform()->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) &&
                        std::isfinite(body->transform()->rotation()));
            EXPECT_TRUE(std::isfinite(rb->velocity().x) && std::isfinite(rb->angular_velocity()));
        }
    }
    for (const std::string& l : engine::Log::lines())
        warnings += l.find("on 'Body' was given") != std::string::npos;
    EXPECT_EQ(warnings, 7) << "one warning for each way in, however often it is given such a value";
}

}  // namespace
