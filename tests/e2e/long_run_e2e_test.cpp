// Long races, looked at late, driven as a player drives them: the gas held and every free continue taken.
// The ground keeps its soil to the end of a map, and after the vehicle wedges on a wall near the end of the
// last map the race, and then the home screen it leaves for, are still drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/race/HudContent.h"
#include "content/race/MapTable.h"
#include "content/race/RaceContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/continue_GUI_popup.h"
#include "support/EngineFixture.h"
#include "support/UiClick.h"

namespace {

namespace prefs = game::prefs;

using engine::Color;
using engine::Preferences;

class LongRun : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The desktop services, as the game runs: the rewarded video is a short simulated one.
        engine::Services::install_desktop();
        content::register_all();
        content::register_hud_templates();
        Preferences::set_int(prefs::tutorial_show.name, 1);
        Preferences::set_int(prefs::is_first_bonus.name, 1);
        Preferences::set_int(prefs::result_gdpr.name, 1);
    }

    // Starts the race of `map` aimed at its third flag and holds the gas.
    void start(int map) {
        Preferences::set_int(prefs::selected_level.name, map);
        Preferences::set_int(prefs::level_unlocked(map).name, 1);
        Preferences::set_int(prefs::level_stars(map).name, 2);
        eng->load_scene(content::race_scene_name(map, true));
        for (int i = 0; i < 600 && !game::CarController::Instance; ++i) step();
        ASSERT_NE(game::CarController::Instance.get(), nullptr);
        press(engine::Key::Right);
    }
    static float car_x() {
        game::CarController* car = game::CarController::Instance.get();
        return car ? car->transform()->position().x : 0.f;
    }
    // One frame; an open continue offer is taken by its free video, as a player would.
    void drive_frame() {
        step();
        if (const engine::Camera* cam = engine::Camera::main())
            highest_shift = std::max(highest_shift, cam->lens_shift().y);
        game::continue_GUI_popup* offer = game::continue_GUI_popup::instance.get();
        if (!offer || !offer->game_object()->active_in_hierarchy() || !offer->continueButton) return;
        engine::Button* video = offer->continueButton.get();
        if (video->interactable() && video->game_object()->active_in_hierarchy())
            testsupport::click_ui(*eng, video->game_object(), "the video continue", [&] { step(); });
    }
    // Drives until the vehicle passes `x`, or stops moving forward (no metre gained in 5 s of game time)
    // past `stall_after`; at most `limit` seconds of game time.
    void drive_until(float x, float stall_after, float limit) {
        float best = car_x(), best_at = engine::Time::time();
        while (engine::Time::time() < limit && car_x() < x) {
            drive_frame();
            if (car_x() > best + 1.f) best = car_x(), best_at = engine::Time::time();
            if (car_x() > stall_after && engine::Time::time() - best_at > 5.f) return;
        }
    }
    void drive_for(float seconds) {
        const float until = engine::Time::time() + seconds;
        for (int i = 0; i < 60 * 600 && engine::Time::time() < until; ++i) drive_frame();
    }

    float highest_shift = 0;  // the camera's highest look ahead while driving

    static void draw() { ASSERT_NE(engine::RenderSystem::instance()->render_offscreen(), nullptr); }
    // LONG_RUN_SHOTS=folder keeps the pictures looked at, for a look by eye.
    static void keep_shot(const std::string& what) {
        if (const char* folder = std::getenv("LONG_RUN_SHOTS"))
            engine::RenderSystem::instance()->capture_screen(std::string(folder) + "/" + what + ".png");
    }
    static Color pixel(int x, int y) { return engine::RenderSystem::instance()->offscreen_pixel(x, y); }
    // Pixels of a rectangle of the last frame with every channel near white: text.
    static int bright(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = pixel(x, y);
                n += c.r > 0.92f && c.g > 0.92f && c.b > 0.92f;
            }
        return n;
    }
    // A few metres under the track, in the columns between the pedals and the nitro button, where only
    // ground is drawn: the mean colour is the map's soil (the soil colour with darker and lighter stones),
    // not the hills of the background behind it.
    static void expect_soil(int map, const std::string& what) {
        const content::MapSpec& m = content::map_table()[static_cast<std::size_t>(map)];
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        float r = 0, g = 0, b = 0, n = 0;
        for (int sx = 260; sx < 900; sx += 8) {
            const float x = cam->screen_to_plane({static_cast<float>(sx), 360}).x;
            for (float depth : {4.f, 6.f, 8.f}) {
                const float sy = cam->world_to_screen_point({x, content::terrain_height(m, x) - depth, 0}).y;
                if (sy < 230 || sy > 715) continue;  // under the HUD's top row, on screen
                const Color c = pixel(sx, static_cast<int>(sy));
                r += c.r, g += c.g, b += c.b, n += 1;
            }
        }
        ASSERT_GT(n, 30) << what << ": too little ground in view";
        EXPECT_NEAR(r / n, m.ground.r, 0.12f) << what;
        EXPECT_NEAR(g / n, m.ground.g, 0.12f) << what;
        EXPECT_NEAR(b / n, m.ground.b, 0.12f) << what;
    }
    // The race is drawn: the distance at the top in white, and the soil under the track.
    static void expect_race_drawn(int map, const std::string& what) {
        draw();
        keep_shot(what);
        EXPECT_GT(bright(540, 15, 740, 70), 300) << what << ": no distance text";
        expect_soil(map, what);
    }
};

// The first map, some 850 m in (the soil was lost from about 800 m on).
TEST_F(LongRun, MeadowKeepsItsSoilPast800Metres) {
    start(0);
    drive_until(850, 1e9f, 200);
    ASSERT_GE(car_x(), 850.f);
    expect_race_drawn(0, "Meadow at 850 m");
    EXPECT_EQ(highest_shift, 0.f) << "no look ahead on gentle ground";
}

// The last map with the strongest vehicle fully upgraded: it climbs to the last wall before the end and
// wedges there. The ground keeps its soil, the camera looks up the wall, the race is still drawn 10 s
// later, and after Pause and Exit the home screen is drawn.
TEST_F(LongRun, VolcanoWedgedNearItsEndThenHomeIsDrawn) {
    Preferences::set_int(prefs::selected_car.name, 4);
    Preferences::set_int(prefs::car_unlocked(4).name, 1);
    for (const char* part : {"Engine4", "Speed4", "Suspension4", "Fuel4"}) Preferences::set_int(part, 9);
    start(7);
    const float end = content::map_table()[7].flag_x[2];
    drive_until(end, end - 200, 400);
    ASSERT_GT(car_x(), end - 200) << "the vehicle stopped far from the end";
    expect_race_drawn(7, "Volcano near its end, at " + std::to_string(car_x()));
    // Up the steep walls on the way the view looked ahead: the lens shifted up, the vehicle below the middle.
    EXPECT_GT(highest_shift, 0.1f);
    drive_for(10);
    if (engine::SceneManager::active_scene_name() == content::race_scene_name(7, true))
        expect_race_drawn(7, "Volcano 10 s later");

    const Color race_corner = pixel(640, 690);
    engine::GameObject* pause = engine::GameObject::find("pause_btn");
    if (pause && pause->active_in_hierarchy()) {
        testsupport::click_ui(*eng, pause, "pause", [&] { step(); });
        testsupport::click_ui(*eng, engine::GameObject::find("Exit_btn"), "exit", [&] { step(); });
    } else {
        // The run ended at the flag meanwhile: its result screen leads home.
        testsupport::click_ui(*eng, engine::GameObject::find("home_btn"), "home", [&] { step(); });
    }
    for (int i = 0; i < 60 * 30 && engine::SceneManager::active_scene_name() != "Home"; ++i) step();
    ASSERT_EQ(engine::SceneManager::active_scene_name(), "Home");
    advance(2);
    draw();
    keep_shot("Home after Exit");
    // The tab bar's labels, and no longer the race's ground.
    EXPECT_GT(bright(0, 636, 1280, 708), 400) << "the home screen's tabs are not drawn";
    const Color home_corner = pixel(640, 690);
    EXPECT_FALSE(std::abs(home_corner.r - race_corner.r) < 0.02f &&
                 std::abs(home_corner.g - race_corner.g) < 0.02f)
        << "the frame still shows the race";
}

}  // namespace
