/*
 * Checks the upgrade tables and how the stored levels reach a running race. The plain tests
 * compare table values, step rounding and clip volumes without a scene. The scene tests write
 * preferences first, then load a race and read the results from the CarController, the GameManager
 * and their audio sources. That order matters, because the levels are expected to be in effect two
 * frames after loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/SettingsLoader.h"
#include "game/race/UpgradeLoader.h"
#include "game/race/upgrade_config.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using game::upgrade_config;

TEST(RaceUpgradeTables, ValuesAreTheSinglePrecisionSums) {
    const std::vector<float> engine = upgrade_config::engine_steps();
    const std::vector<float> speed = upgrade_config::speed_steps();
    const std::vector<float> rotate = upgrade_config::rotate_steps();
    const std::vector<float> fuel = upgrade_config::fuel_steps();
    ASSERT_EQ(engine.size(), 10u);
    ASSERT_EQ(speed.size(), 10u);
    ASSERT_EQ(rotate.size(), 10u);
    ASSERT_EQ(fuel.size(), 10u);
    // The tables stop one step short of the range's end (and the fuel table runs past it).
    EXPECT_EQ(engine.front(), 1200.f);
    // Nine steps lead from the first entry to the tenth: 1200 + 9 * 80 = 1920, and 180 - 9 * 8 =
    // 108.
    EXPECT_EQ(engine.back(), 1920.f);
    EXPECT_EQ(rotate.front(), 180.f);
    EXPECT_EQ(rotate.back(), 108.f);
    EXPECT_EQ(speed.front(), 23.f);
    // Bit for bit: the float sums, not the decimal values.
    EXPECT_EQ(speed[7], 31.400005f);
    EXPECT_EQ(speed[8], 32.600006f);
    EXPECT_EQ(speed[9], 33.800007f);
    EXPECT_EQ(fuel[0], 0.1f);
    EXPECT_EQ(fuel[4], 0.179999992f);
    // Shows that the two literals are different floats, so a table computed directly from decimal
    // values would fail the line above.
    EXPECT_NE(fuel[4], 0.18f);
    EXPECT_EQ(fuel[9], 0.28f);
    EXPECT_EQ(upgrade_config::level_count, 10);
}

TEST(RaceUpgradeTables, StepRoundingKeepsSevenDigitsThenTwoDecimals) {
    struct Case {
        float step;
        float rounded;
    } cases[] = {
        {0.015000001f, 0.02f},  // 0.01500000 after seven digits: half away from zero
        {0.0149999f, 0.01f},   {-8.f, -8.f}, {1.2f, 1.2f}, {80.f, 80.f}, {-0.015f, -0.02f}, {0.f, 0.f},
    };
    for (const Case& c : cases) EXPECT_EQ(upgrade_config::round_step(c.step), c.rounded) << c.step;
    // A tenth of the range 0.15 is 0.015, which rounds to 0.02, so the second entry is 0.12. Nine
    // such steps reach 0.28, beyond the 0.25 given as the end.
    EXPECT_EQ(upgrade_config::build_steps(0.1f, 0.25f)[1], 0.1f + 0.02f);
}

// The whole name has to match, including case: "Engine Sound" doubles the volume, while "Engine
// sound" falls back to 1 like any name not listed.
TEST(RaceUpgradeTables, EngineClipVolumeByName) {
    struct Case {
        const char* clip;
        float factor;
    } cases[] = {
        {"engine-bigmonster", 1.5f}, {"engine-police", 2.f}, {"Engine Sound", 2.f},
        {"engine-roar", 2.f},        {"engine-hotrod", 2.f}, {"engine-monster", 3.f},
        {"engine-muscle", 3.f},      {"engine-buggy", 1.f},  {"", 1.f},
        {"Engine sound", 1.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::SettingsLoader::clip_volume_factor(c.clip), c.factor) << c.clip;
}

// A race scene with the stored upgrade levels given before it loads.
class RaceUpgradeScene : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }
    // Preferences have to be stored before this call. It returns a value, so it can't use
    // ASSERT_TRUE; callers check the pointer for null instead.
    game::CarController* load_race() {
        EXPECT_TRUE(eng->load_scene_now("Level0-1"));
        step(2);
        return game::CarController::Instance.get();
    }
};

TEST_F(RaceUpgradeScene, NoStoredLevelsGiveLevelZero) {
    game::CarController* car = load_race();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->motorPower, 1200.f);
    EXPECT_EQ(car->base_motor_power, 1200.f);
    EXPECT_EQ(car->maxSpeed, 23.f);
    // Not the table entry itself: level 0 gives 400 and level 9 gives 220, while rotate_steps runs
    // from 180 to 108.
    EXPECT_EQ(car->RotateForce_for_MASS_10, 400.f);
    EXPECT_EQ(game::GameManager::Instance->FuelTime, 0.1f);
}

TEST_F(RaceUpgradeScene, LevelsAreReadPerSelectedCar) {
    engine::Preferences::set_int(prefs::selected_car.name, 2);
    for (const char* key : {"Engine", "Speed", "Suspension", "Fuel"}) {
        engine::Preferences::set_int(std::string(key) + "2", 9);
        // If car 0's level 3 were read by mistake, the motor power would be 1200 + 3 * 80 = 1440
        // instead of 1920.
        engine::Preferences::set_int(std::string(key) + "0", 3);  // another car's levels stay out
    }
    game::CarController* car = load_race();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform()->parent()->game_object()->name(), "car_2(Clone)");
    EXPECT_EQ(car->base_motor_power, 1920.f);
    EXPECT_EQ(car->maxSpeed, 33.800007f);
    EXPECT_EQ(car->RotateForce_for_MASS_10, 220.f);
    EXPECT_EQ(game::GameManager::Instance->FuelTime, 0.28f);
}

// The last valid level is 9, so 15, 12 and 10 all act as 9, with 10 being the first value past the
// table, and -3 acts as 0.
TEST_F(RaceUpgradeScene, LevelsOutsideTheTablesAreClamped) {
    engine::Preferences::set_int(prefs::upgrade_engine(0).name, 15);
    engine::Preferences::set_int(prefs::upgrade_speed(0).name, -3);
    engine::Preferences::set_int(prefs::upgrade_suspension(0).name, 12);
    engine::Preferences::set_int(prefs::upgrade_fuel(0).name, 10);
    game::CarController* car = load_race();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->base_motor_power, 1920.f);
    EXPECT_EQ(car->maxSpeed, 23.f);
    EXPECT_EQ(car->RotateForce_for_MASS_10, 220.f);
    EXPECT_EQ(game::GameManager::Instance->FuelTime, 0.28f);
}

TEST_F(RaceUpgradeScene, EngineSoundFollowsTheSwitchAndTheClip) {
    struct Case {
        int car;
        float switch_value;
        bool enabled;
        float volume;
    } cases[] = {
        {0, 1.f, true, 0.3f * 2.f},   // "Engine Sound"
        {3, 1.f, true, 0.3f * 3.f},   // "engine-monster"
        {0, 0.f, false, 0.3f * 2.f},  // switch off: set up but silent
    };
    // Both preferences are written for each case, so nothing carries over from the race before.
    // Switching off disables the source but leaves its volume at 0.3 * 2 = 0.6.
    for (const Case& c : cases) {
        engine::Preferences::set_int(prefs::selected_car.name, c.car);
        engine::Preferences::set_float(prefs::engine_volume.name, c.switch_value);
        game::CarController* car = load_race();
        ASSERT_NE(car, nullptr);
        auto* src = car->get_component<engine::AudioSource>();
        ASSERT_NE(src, nullptr);
        EXPECT_EQ(src->enabled(), c.enabled) << c.car;
        EXPECT_FLOAT_EQ(src->volume(), c.volume) << c.car;
        EXPECT_TRUE(src->loop());
        // The music on the manager's object obeys the same switch, but its volume stays at 0.7
        // whichever engine clip the car has.
        auto* music = game::GameManager::Instance->get_component<engine::AudioSource>();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->enabled(), c.enabled);
        EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    }
}

}  // namespace
