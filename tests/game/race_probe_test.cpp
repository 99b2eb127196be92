/*
 * Drives one car through one race scene with the Right key held and prints how far it got and how
 * the run ended. Environment variables choose the car, scene, time limit, stars and per-sample
 * output, and each has a fallback. The preferences are written before the scene loads so that the
 * race starts with them. The drive itself is not judged: the one assertion is that the scene
 * loads.
 */
#include <cstdio>
#include <cstdlib>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "support/EngineFixture.h"

namespace {
class RaceProbe : public testsupport::EngineFixture {};
TEST_F(RaceProbe, Drive) {
    content::register_all();
    content::register_popup_templates();
    int car = std::getenv("PROBE_CAR") ? std::atoi(std::getenv("PROBE_CAR")) : 0;
    const char* scene = std::getenv("PROBE_SCENE") ? std::getenv("PROBE_SCENE") : "Level0-1";
    int secs = std::getenv("PROBE_SECS") ? std::atoi(std::getenv("PROBE_SECS")) : 60;
    bool verbose = std::getenv("PROBE_V") != nullptr;
    engine::Preferences::set_int("SelectedCar", car);
    // The key ends in the character at index 5 of the scene name, so "Level0-1" writes
    // level_stars0.
    engine::Preferences::set_int("level_stars" + std::string(scene).substr(5, 1), std::getenv("PROBE_STARS") ? std::atoi(std::getenv("PROBE_STARS")) : 0);
    ASSERT_TRUE(eng->load_scene_now(scene));
    press(engine::Key::Right);
    float maxrot = 0;
    // A pass is 15 frames, counted as a quarter second: 60 seconds make 240 samples.
    for (int s = 0; s < secs * 4; ++s) {
        step(15);
        auto* c = engine::GameObject::find_with_tag("Car");
        auto* cc = game::CarController::Instance.get();
        if (c && cc) {
            auto* rb = c->get_component<engine::Rigidbody2D>();
            // Folds the angle to at most 180, so a tilt of 350 counts as 10 degrees in maxrot.
            float r = c->transform()->rotation(); if (r > 180) r -= 360;
            if (std::fabs(r) > maxrot) maxrot = std::fabs(r);
            if (verbose) std::printf("t=%.2f x=%.1f y=%.1f rot=%.0f v=%.1f grounded=%d fly=%.1f\n", s / 4.0, c->transform()->position().x,
                        c->transform()->position().y, r, rb->velocity().length(), cc->is_grounded, game::CarController::fly_distance);
        }
        if (engine::Log::contains("StartDead()")) break;
        if (game::GameManager::Instance && game::GameManager::Instance->is_finished) break;
    }
    auto* c = engine::GameObject::find_with_tag("Car");
    std::printf("car %d %s: x=%.1f t=%.1f dead=%d finished=%d maxrot=%.0f\n", car, scene, c ? c->transform()->position().x : -1.f,
                engine::Time::time(), engine::Log::contains("StartDead()"), game::GameManager::Instance->is_finished, maxrot);
}
}  // namespace
