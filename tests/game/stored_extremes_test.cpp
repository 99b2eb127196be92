#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/economy_helper.h"
#include "game/core/map_stars.h"
#include "game/core/nitro_stock.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_range.h"
#include "game/flow/game_controller.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;
using Value = engine::Preferences::Value;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A race played through to its flag and then one to a crash, on a store holding one value at the edge
// of its type. Under the sanitizer build any overflow or bad index stops the suite.
class StoredExtremes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }
    void put(const std::string& key, const Value& v) {
        if (auto* i = std::get_if<int>(&v))
            engine::Preferences::set_int(key, *i);
        else if (auto* f = std::get_if<float>(&v))
            engine::Preferences::set_float(key, *f);
        else
            engine::Preferences::set_string(key, std::get<std::string>(v));
    }
    // Visits the home screen, finishes one run at the target flag and crashes the next; false when a
    // scene could not start.
    bool play_two_runs() {
        if (engine::Engine::has_scene("Home")) {
            if (!eng->load_scene_now("Home")) return false;
            step(120);
        }
        for (int run = 0; run < 2; ++run) {
            if (!eng->load_scene_now("Level0-1")) return false;
            step(45);
            GameManager* gm = GameManager::Instance.get();
            if (!gm || !game::CarController::Instance) return false;
            if (run == 0) {
                engine::GameObject* flag = gm->target_flag();
                if (!flag) return false;
                engine::Transform* root = game::CarController::Instance->transform()->parent();
                const float dx = flag->transform()->position().x + 0.5f -
                                 game::CarController::Instance->transform()->position().x;
                root->set_position(root->position() + engine::Vec3{dx, 2, 0});
            } else {
                gm->isDead = true;
                gm->StartDead();
            }
            step(240);
        }
        return true;
    }
};

int warnings_about(const std::string& key) {
    int n = 0;
    for (const std::string& l : engine::Log::lines())
        n += l.find("under '" + key + "' is outside") != std::string::npos;
    return n;
}

// Each stored number at the edge of its type, with what the game makes of it: a value the screens
// cannot show reads clamped to its range (or reset, when it is no number) with one warning for the
// key, and the store keeps it until the game writes the key; any other value is used as it stands.
// Every row then visits the home screen and plays a run to the flag and one to a crash.
TEST_F(StoredExtremes, EveryStoredNumberAtTheEdgesOfItsType) {
    using game::economy_helper;
    namespace prefs = game::prefs;
    const auto coins = [] { return economy_helper::get_soft(); };
    const auto gold = [] { return static_cast<double>(economy_helper::get_hard()); };
    const auto earned = [] { return static_cast<double>(economy_helper::get_earned_usd()); };
    const auto nitro = [] { return static_cast<double>(game::nitro_stock::amount()); };
    const auto stars = [] { return static_cast<double>(game::map_stars::get(0)); };
    enum class Outcome { Kept, Clamped, Reset };
    struct Case {
        std::string key;
        Value value;
        Outcome outcome;
        std::function<double()> read;  // the game's reader (none: the value is used as it stands)
        double expected;
    } cases[] = {
        {prefs::NO2_amount.name, kMin, Outcome::Clamped, nitro, 0},
        {prefs::NO2_amount.name, kMax, Outcome::Clamped, nitro, prefs::shown_range::kNitro},
        {prefs::level_stars(0).name, kMin, Outcome::Clamped, stars, 0},
        {prefs::level_stars(0).name, kMax, Outcome::Clamped, stars, 3},
        {prefs::count_play_finish.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::count_play_finish.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::selected_car.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::selected_car.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::selected_level.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::selected_level.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::upgrade_engine(0).name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::upgrade_engine(0).name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::upgrade_speed(0).name, kMax, Outcome::Kept, nullptr, 0},  // the wheel slot's key
        {prefs::upgrade_suspension(0).name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::upgrade_fuel(0).name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::best_distance(0).name, kMin, Outcome::Clamped, nullptr, 0},
        {prefs::best_distance(0).name, kMax, Outcome::Clamped, nullptr, 0},
        {prefs::last_distance(0).name, kMax, Outcome::Clamped, nullptr, 0},
        {prefs::last_level_bonus.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::last_level_bonus.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::ghost_skin(0).name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::ghost_skin(0).name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::test1_cohort.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::test2_cohort.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::is_fist_time_win.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::last_show_index_map.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::last_show_index_map.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::earned_usd.name, kNaN, Outcome::Reset, earned, 0},
        {prefs::earned_usd.name, kInf, Outcome::Clamped, earned, prefs::shown_range::kEarnedUsd},
        {prefs::earned_usd.name, -kInf, Outcome::Clamped, earned, 0},
        {prefs::earned_usd.name, 3.4e38f, Outcome::Clamped, earned, prefs::shown_range::kEarnedUsd},
        {prefs::earned_usd.name, -1e38f, Outcome::Clamped, earned, 0},
        {prefs::hard_currency.name, kNaN, Outcome::Reset, gold, 0},
        {prefs::hard_currency.name, -kInf, Outcome::Clamped, gold, 0},
        {prefs::hard_currency.name, kInf, Outcome::Clamped, gold, prefs::shown_range::kGold},
        {prefs::hard_currency.name, 1e38f, Outcome::Clamped, gold, prefs::shown_range::kGold},
        {prefs::engine_volume.name, kNaN, Outcome::Kept, nullptr, 0},
        {prefs::music_volume.name, kInf, Outcome::Kept, nullptr, 0},
        {prefs::soft_currency.name, std::string("99999999999999999999999999999"), Outcome::Kept, coins, 1e29},
        {prefs::soft_currency.name, std::string("-2147483649"), Outcome::Clamped, coins, 0},
        {prefs::soft_currency.name, std::string("-1e308"), Outcome::Clamped, coins, 0},
        {prefs::last_view_gain.name, std::string("nan"), Outcome::Kept, nullptr, 0},
        {prefs::daily_reward_total_days.name, kMax, Outcome::Kept, nullptr, 0},
        {prefs::result_gdpr.name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::car_unlocked(1).name, kMin, Outcome::Kept, nullptr, 0},
        {prefs::level_unlocked(1).name, kMax, Outcome::Kept, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " +
                     std::visit([](const auto& v) { return ::testing::PrintToString(v); }, c.value));
        engine::Preferences::delete_all();
        engine::Log::clear();
        put(c.key, c.value);
        if (c.read) {
            if (c.outcome == Outcome::Kept)
                EXPECT_DOUBLE_EQ(c.read(), c.expected);
            else
                EXPECT_EQ(c.read(), c.expected);
            const Value& held = eng->preferences().values().at(c.key);
            const bool both_nan = std::holds_alternative<float>(held) && std::holds_alternative<float>(c.value) &&
                                  std::isnan(std::get<float>(held)) && std::isnan(std::get<float>(c.value));
            EXPECT_TRUE(both_nan || held == c.value) << "the store keeps what it holds until the next write";
        }
        EXPECT_TRUE(play_two_runs());
        EXPECT_EQ(warnings_about(c.key), c.outcome == Outcome::Kept ? 0 : 1) << "one warning for the key";
    }
}

// Counters stop at the top of int instead of wrapping to the bottom.
TEST_F(StoredExtremes, FinishedRunCountSaturates) {
    engine::Preferences::set_int("count_play_finish PLAY", kMax);
    ASSERT_TRUE(play_two_runs());
    EXPECT_EQ(GameManager::count_play_finish(), kMax);
}

// A stored selection the vehicle list does not hold races vehicle 0, and the run's ghost is stored as
// driven by vehicle 0, so the next run replays it.
TEST_F(StoredExtremes, GhostRecordsTheVehicleActuallyDriven) {
    for (int selected : {-1, 7}) {
        SCOPED_TRACE(selected);
        engine::Preferences::delete_all();
        engine::Preferences::set_int("SelectedCar", selected);
        ASSERT_TRUE(play_two_runs());
        EXPECT_EQ(engine::Preferences::get_int("Ghost_0_Skin", -99), 0);
    }
}

}  // namespace
