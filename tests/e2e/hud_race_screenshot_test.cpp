#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/race/HudContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/CarController.h"
#include "game/race/play_GUI.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Rect;

class HudRaceScreenshot : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_hud_templates();
    }

    static engine::RectTransform* rect_of(const std::string& name) {
        game::play_GUI* hud = game::play_GUI::Instance.get();
        if (!hud) return nullptr;
        engine::EventSystem::layout_all();
        engine::Transform* t = hud->transform()->find(name);
        return t ? t->game_object()->get_component<engine::RectTransform>() : nullptr;
    }

    void tap_down(int id, engine::Vec2 p) { eng->input().pointer_event(id, p, engine::PointerPhase::Down); }
    void tap_up(int id, engine::Vec2 p) { eng->input().pointer_event(id, p, engine::PointerPhase::Up); }
};

// The HUD of a running race, captured to a picture; what is checked is where the controls and the
// distance sit on the 1280x720 screen, not their pixels.
TEST_F(HudRaceScreenshot, PedalsSitInTheBottomCornersAndTheDistanceAtTheTop) {
    eng->load_scene("Level0-1");
    advance(2.0);
    ASSERT_NE(game::play_GUI::Instance.get(), nullptr);
    ASSERT_TRUE(game::play_GUI::Instance->game_object()->active_in_hierarchy());

    testsupport::TempDir tmp;
    const std::string shot = tmp.file("hud_race.png");
    ASSERT_NE(engine::RenderSystem::instance(), nullptr);
    ASSERT_TRUE(engine::RenderSystem::instance()->capture_screen(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // HUD_SHOT=path keeps the picture for a look by eye.
    if (const char* keep = std::getenv("HUD_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    engine::RectTransform* brake = rect_of("brake_btn");
    engine::RectTransform* gas = rect_of("gas_btn");
    engine::RectTransform* distance = rect_of("distance_txt");
    ASSERT_TRUE(brake && gas && distance);

    const Rect b = brake->screen_rect(), g = gas->screen_rect(), d = distance->screen_rect();
    // Brake in the bottom-left corner, gas in the bottom-right one, both a thumb's size.
    EXPECT_LT(b.x, 60.f);
    EXPECT_GT(b.y + b.h, 660.f);
    EXPECT_LE(b.y + b.h, 720.f);
    EXPECT_GT(g.x + g.w, 1220.f);
    EXPECT_LE(g.x + g.w, 1280.f);
    EXPECT_GT(g.y + g.h, 660.f);
    for (const Rect& r : {b, g}) {
        EXPECT_GE(r.w, 120.f);
        EXPECT_GE(r.h, 120.f);
        EXPECT_GT(r.y, 360.f);  // in the lower half
    }
    // The distance centred at the top, showing the vehicle's x in whole units.
    EXPECT_NEAR(d.x + d.w / 2, 640.f, 2.f);
    EXPECT_LT(d.y + d.h, 100.f);
    EXPECT_GE(d.y, 0.f);
    const std::string shown = game::play_GUI::Instance->distance_txt->text();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 'm');

    // Neither pedal hides the nitro button.
    engine::RectTransform* no2 = rect_of("NO2_btn");
    ASSERT_NE(no2, nullptr);
    const Rect n = no2->screen_rect();
    EXPECT_TRUE(n.x >= g.x + g.w || n.x + n.w <= g.x) << "nitro button overlaps the gas pedal";
}

// Holding the pedals by pointer drives the vehicle as the keyboard does, with the vehicle as built by the
// content; two fingers are followed separately.
TEST_F(HudRaceScreenshot, PedalsHeldByPointersDriveTheVehicle) {
    eng->load_scene("Level0-1");
    advance(1.0);
    game::CarController* car = game::CarController::Instance.get();
    ASSERT_NE(car, nullptr);

    const engine::Vec2 gas = rect_of("gas_btn")->screen_center();
    const engine::Vec2 brake = rect_of("brake_btn")->screen_center();
    struct Step {
        const char* what;
        int pointer;
        bool down;
        engine::Vec2 at;
        bool gas, reverse;
    } steps[] = {
        {"gas held", 1, true, gas, true, false},
        {"gas and brake held: no pedal", 2, true, brake, false, false},
        {"brake let go, gas still held", 2, false, brake, true, false},
        {"gas let go", 1, false, gas, false, false},
        {"brake held", 3, true, brake, false, true},
        {"brake let go", 3, false, brake, false, false},
    };
    for (const Step& s : steps) {
        if (s.down)
            tap_down(s.pointer, s.at);
        else
            tap_up(s.pointer, s.at);
        step(3);
        EXPECT_EQ(car->gas(), s.gas) << s.what;
        EXPECT_EQ(car->reverse(), s.reverse) << s.what;
    }
    EXPECT_TRUE(engine::Log::contains("ReleaseGasBrake"));
}

}  // namespace
