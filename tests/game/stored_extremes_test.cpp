#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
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

TEST_F(StoredExtremes, EveryStoredNumberAtTheEdgesOfItsType) {
    struct Case {
        const char* key;
        Value value;
    } cases[] = {
        {"NO2_amount_444", kMin},
        {"NO2_amount_444", kMax},
        {"level_stars0", kMin},
        {"level_stars0", kMax},
        {"count_play_finish PLAY", kMin},
        {"count_play_finish PLAY", kMax},
        {"SelectedCar", kMin},
        {"SelectedCar", kMax},
        {"SelectedLevel", kMin},
        {"SelectedLevel", kMax},
        {"Engine0", kMin},
        {"Engine0", kMax},
        {"Wheel0", kMax},
        {"Suspension0", kMin},
        {"Fuel0", kMax},
        {"BestDistance0", kMin},
        {"BestDistance0", kMax},
        {"LastDistance0", kMax},
        {"last_level_bonus_815", kMin},
        {"last_level_bonus_815", kMax},
        {"Ghost_0_Skin", kMin},
        {"Ghost_0_Skin", kMax},
        {"Test1Cohort", kMax},
        {"Test2Cohort", kMin},
        {"is_fist_time_win WIN", kMin},
        {"last_show_index_map", kMax},
        {"last_show_index_map", kMin},
        {"TAG_USD_SPEND_11234", kNaN},
        {"TAG_USD_SPEND_11234", kInf},
        {"TAG_USD_SPEND_11234", -kInf},
        {"TAG_USD_SPEND_11234", 3.4e38f},
        {"HARD_CURRENCY_1155", kNaN},
        {"HARD_CURRENCY_1155", -kInf},
        {"HARD_CURRENCY_1155", 3.4e38f},
        {"EngineVolume", kNaN},
        {"MusicVolume", kInf},
        {"SOFT_CURRENCY_1144", std::string("99999999999999999999999999999")},
        {"SOFT_CURRENCY_1144", std::string("-1e308")},
        {"last_view_gain_percent_179", std::string("nan")},
        {"daily_reward_total_days", kMax},
        {"result_gdpr", kMin},
        {"Car1", kMin},
        {"Level1", kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Preferences::delete_all();
        put(c.key, c.value);
        EXPECT_TRUE(play_two_runs());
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
