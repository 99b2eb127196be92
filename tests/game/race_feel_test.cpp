// How the race feels to the player, measured on the vehicles and maps as the content builds them: turns in
// the air, the nitro, a continue after a crash, and the first flag of every map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/MapTable.h"
#include "content/race/RaceContent.h"
#include "content/race/VehicleTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/gauge.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/play_GUI.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using game::CarController;
using game::GameManager;

// A small fixture map: flat ground from the wall behind the start to the run-out past the third flag.
const content::MapSpec& flat_map() {
    static const content::MapSpec m{
        .number = 0,
        .title = "Flat",
        .flag_x = {400, 800, 1200},
        .flat_until = 2000,
        .ramp_length = 10,
        .slope = 0,
        .growth_per_km = 0,
        .waves = {},
        .sky = engine::Color::rgb(130, 190, 240),
        .ground = engine::Color::rgb(110, 80, 50),
        .stripe = engine::Color::rgb(90, 160, 60),
    };
    return m;
}

// The body's tilt, -180..180 degrees, nose up positive.
float signed_tilt(const CarController& car) {
    const float t = car.tilt();
    return t > 180.f ? t - 360.f : t;
}

// Unwrapped body rotation sampled once a frame, and the fastest turn over any quarter second.
struct TurnRecord {
    std::vector<float> angle;
    void sample(float rotation) {
        float d = rotation - last_;
        d -= 360.f * std::round(d / 360.f);
        angle.push_back(angle.empty() ? rotation : angle.back() + d);
        last_ = rotation;
    }
    float fastest() const {
        constexpr size_t kWindow = 15;  // a quarter second at 60 frames a second
        float best = 0;
        for (size_t i = kWindow; i < angle.size(); ++i)
            best = std::max(best, std::fabs(angle[i] - angle[i - kWindow]) * 4.f);
        return best;
    }
    float total() const { return angle.empty() ? 0.f : angle.back() - angle.front(); }

private:
    float last_ = 0;
};

class RaceFeel : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        if (!engine::Engine::has_scene("FeelFlat"))
            engine::Engine::register_scene("FeelFlat", [] { content::build_race_scene(flat_map()); });
    }

    // A race with vehicle v on a scene, past the 0.6 s in which the vehicle settles.
    CarController* start(const std::string& scene, int vehicle) {
        engine::Preferences::delete_all();
        engine::Preferences::set_int(prefs::selected_car.name, vehicle);
        if (!eng->load_scene_now(scene)) return nullptr;
        advance(1.5);
        return CarController::Instance.get();
    }

    // Every body of the vehicle moved by an offset, at rest: the car dropped in from above.
    static void lift_vehicle(CarController& car, engine::Vec2 by) {
        for (auto* rb :
             car.transform()->parent()->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
            rb->set_position(rb->position() + by);
            rb->set_velocity({0, 0});
            rb->set_angular_velocity(0);
        }
    }

    // Every body turned half a turn about the car's body and lifted: it comes down on the driver's head,
    // as a backflip ends.
    static void turn_over(CarController& car) {
        const engine::Vec2 c = car.body()->position();
        for (auto* rb :
             car.transform()->parent()->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
            const engine::Vec2 p = rb->position();
            rb->set_position({2 * c.x - p.x, 2 * c.y - p.y + 1.5f});
            rb->set_rotation(rb->rotation() + 180.f);
            rb->set_velocity({0, 0});
            rb->set_angular_velocity(0);
        }
    }

    // A press and release of the pointer on a UI object, as a click with the mouse.
    void click(const std::string& name) {
        engine::Vec2 at;
        ASSERT_TRUE(engine::EventSystem::locate(name, at)) << name;
        eng->input().pointer_event(77, at, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(77, at, engine::PointerPhase::Up);
        step();
    }

    void hold(engine::Key k) {
        press(k);
        held_.push_back(k);
    }
    void release_all() {
        for (engine::Key k : held_) release(k);
        held_.clear();
    }
    std::vector<engine::Key> held_;
};

// With a pedal held in the air the body turns at most 180 degrees a second, nose up under the gas and down
// under the brake; with no pedal it keeps its attitude.
TEST_F(RaceFeel, AirControlTurnsAtMostHalfATurnASecond) {
    struct Pedal {
        const char* name;
        int key;  // +1 gas, -1 brake, 0 none
    } pedals[] = {{"gas", 1}, {"brake", -1}, {"no pedal", 0}};
    for (size_t v = 0; v < content::vehicle_table().size(); ++v) {
        for (const Pedal& p : pedals) {
            SCOPED_TRACE(std::string(content::vehicle_table()[v].name) + ", " + p.name);
            CarController* car = start("FeelFlat", static_cast<int>(v));
            ASSERT_NE(car, nullptr);
            lift_vehicle(*car, {0, 80});
            if (p.key > 0) hold(engine::Key::Right);
            if (p.key < 0) hold(engine::Key::Left);
            TurnRecord turn;
            for (int i = 0; i < 150; ++i) {
                step();
                if (game::ground_trigger_v1::is_fly()) turn.sample(car->transform()->rotation());
            }
            release_all();
            ASSERT_GT(turn.angle.size(), 100u) << "the car was not in the air";
            EXPECT_LE(turn.fastest(), 180.f);
            if (p.key == 0) {
                EXPECT_LT(std::fabs(turn.total()), 15.f);
            } else {
                // The pedal still turns the body the way it should, and not only a little.
                EXPECT_GT(turn.total() * static_cast<float>(p.key), 60.f);
            }
        }
    }
}

// The nitro on flat ground, started from the HUD's button: a push forward that lifts the body at most 3
// units, and the car comes down on its wheels.
TEST_F(RaceFeel, NitroOnFlatGroundPushesForwardAndLandsOnTheWheels) {
    for (size_t v = 0; v < content::vehicle_table().size(); ++v) {
        SCOPED_TRACE(content::vehicle_table()[v].name);
        CarController* car = start("FeelFlat", static_cast<int>(v));
        ASSERT_NE(car, nullptr);
        // The button hides for a while after each use, also across a replay: wait until it is back.
        engine::Transform* button = game::play_GUI::Instance->NO2_btn->transform();
        for (int i = 0; i < 10 * 60 && button->local_scale().x < 0.99f; ++i) step();
        ASSERT_GE(button->local_scale().x, 0.99f) << "the nitro button did not come back";
        advance(0.5);
        const engine::Vec3 before = car->transform()->position();
        click("NO2_btn");
        float top = before.y;
        for (int i = 0; i < 4 * 60; ++i) {
            step();
            top = std::max(top, car->transform()->position().y);
        }
        EXPECT_FALSE(GameManager::Instance->isDead);
        EXPECT_GT(top - before.y, 0.3f) << "the boost lifts the body";
        EXPECT_LE(top - before.y, 3.f);
        EXPECT_GT(car->transform()->position().x - before.x, 5.f) << "the boost pushes forward";
        EXPECT_LT(std::fabs(signed_tilt(*car)), 20.f);
        EXPECT_FALSE(game::ground_trigger_v1::is_fly());
    }
}

// A crash onto the driver's head, then a continue bought with gold from the offer: the car is lifted and
// boosted, and comes down on its wheels with the driver up. The player's hand was on the offer's button,
// so no pedal is held until the car is down again.
TEST_F(RaceFeel, AContinueAfterACrashLandsTheCarOnItsWheels) {
    struct Case {
        const char* scene;
        int vehicle;
        float drive_seconds;
    } cases[] = {
        {"FeelFlat", 0, 2}, {"FeelFlat", 1, 2}, {"FeelFlat", 2, 2}, {"FeelFlat", 3, 2},
        {"FeelFlat", 4, 2}, {"Level1", 0, 9},   {"Level3", 2, 6},   {"Level5", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ", vehicle " + std::to_string(c.vehicle));
        CarController* car = start(c.scene, c.vehicle);
        ASSERT_NE(car, nullptr);
        GameManager* gm = GameManager::Instance.get();
        hold(engine::Key::Right);
        advance(c.drive_seconds);
        release_all();
        const float ride_y = car->transform()->position().y;
        turn_over(*car);
        for (int i = 0; i < 5 * 60 && !gm->isDead; ++i) step();
        ASSERT_TRUE(gm->isDead) << "the crash did not put the driver down";
        game::economy_helper::set_hard(5);
        click("gold_continue_btn");
        ASSERT_FALSE(gm->isDead) << "the continue was not granted";
        bool down_again = false;
        float top = -1e9f;
        for (int i = 0; i < 4 * 60; ++i) {
            step();
            down_again |= gm->isDead;
            top = std::max(top, car->transform()->position().y);
        }
        EXPECT_FALSE(down_again);
        // The 5-unit lift and the boost's little hop, not a relaunch high into the air.
        EXPECT_LE(top - ride_y, 8.5f);
        EXPECT_LT(std::fabs(signed_tilt(*car)), 30.f);
    }
}

// Vehicle 0 without upgrades, driven as a player would (the gas on the ground; in the air the pedal that
// brings the body back level), reaches the first flag of every map.
TEST_F(RaceFeel, TheFirstVehicleDrivenSensiblyReachesTheFirstFlagOfEveryMap) {
    for (const content::MapSpec& m : content::map_table()) {
        SCOPED_TRACE(m.title);
        engine::Preferences::delete_all();
        engine::Preferences::set_int(prefs::selected_level.name, m.number);
        ASSERT_TRUE(eng->load_scene_now(content::race_scene_name(m.number, true)));
        GameManager* gm = GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        int pedal = 0;
        for (int i = 0; i < 120 * 60 && !gm->is_finished && !gm->isDead; ++i) {
            int want = 1;
            if (CarController* car = CarController::Instance.get();
                car && game::ground_trigger_v1::is_fly()) {
                const float tilt = signed_tilt(*car);
                want = tilt > 12.f ? -1 : tilt < -12.f ? 1 : 0;
            }
            if (want != pedal) {
                release_all();
                if (want > 0) hold(engine::Key::Right);
                if (want < 0) hold(engine::Key::Left);
                pedal = want;
            }
            step();
        }
        release_all();
        EXPECT_TRUE(gm->is_finished) << "stopped at x " << CarController::Instance->transform()->position().x;
        EXPECT_FALSE(gm->isDead);
        step();
    }
}

// The speed needle follows the vehicle through a run on the gas: standing, and as the speed passes each
// mark, it points clearly further round the dial the faster the vehicle goes. The monster with a tuned
// engine is the vehicle that passes 19 units a second on flat ground.
TEST_F(RaceFeel, SpeedNeedleTurnsFurtherTheFasterTheVehicleGoes) {
    struct Case {
        int vehicle;
        int engine_level;
        float speeds[3];  // units a second; 0 is read standing, before the gas
    } cases[] = {
        {.vehicle = 3, .engine_level = 3, .speeds = {0.f, 10.f, 19.f}},
        {.vehicle = 0, .engine_level = 0, .speeds = {0.f, 5.f, 10.f}},
    };
    constexpr float kApart = 25.f;  // degrees between two marks' readings, at least
    for (const Case& c : cases) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle));
        engine::Preferences::delete_all();
        engine::Preferences::set_int(prefs::selected_car.name, c.vehicle);
        engine::Preferences::set_int("Engine" + std::to_string(c.vehicle), c.engine_level);
        ASSERT_TRUE(eng->load_scene_now("FeelFlat"));
        advance(1.5);
        CarController* car = CarController::Instance.get();
        ASSERT_NE(car, nullptr);
        game::gauge* needle_gauge = game::play_GUI::Instance->gauge_speed.get();
        ASSERT_TRUE(needle_gauge && needle_gauge->needle);
        auto reading = [&] { return -needle_gauge->needle->local_rotation(); };

        float read[3] = {reading(), 0.f, 0.f};
        hold(engine::Key::Right);
        for (int k = 1; k < 3; ++k) {
            for (int i = 0; i < 20 * 60 && car->body()->velocity().length() < c.speeds[k]; ++i) step();
            ASSERT_GE(car->body()->velocity().length(), c.speeds[k]) << "never reached " << c.speeds[k];
            step();  // the needle shows the frame's reading after the frame
            read[k] = reading();
        }
        release_all();
        advance(0.5);  // the key's axis has fallen back to rest before the next case loads
        EXPECT_NEAR(read[0], 0.f, 1.f) << "standing";
        for (int k = 1; k < 3; ++k)
            EXPECT_GE(read[k] - read[k - 1], kApart) << c.speeds[k - 1] << " reads " << read[k - 1] << "°, "
                                                     << c.speeds[k] << " reads " << read[k];
        EXPECT_LE(read[2], 180.f) << "past the end of the dial";
    }
}

// Sky and ground of every map stand apart: the contrast ratio of their colours (relative luminance, as
// for text on a background) is at least 3.
TEST(RaceMaps, SkyAndGroundOfEveryMapContrast) {
    auto luminance = [](engine::Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    for (const content::MapSpec& m : content::map_table()) {
        const float a = luminance(m.sky), b = luminance(m.ground);
        EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 3.f) << m.title;
    }
}

}  // namespace
