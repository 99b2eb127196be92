/*
 * Plays a race on the first map inside the test process and checks what the result screen shows,
 * pays and leads to. The fixture registers the content and offers helpers that hold the gas, click
 * UI objects and keep pictures. The first test is one long chain: each click needs the state left
 * by the step before it, from chest to receipt to replay. The second skips the driving, opens the
 * result screen directly for a win and a failure, and measures its layout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "content/race/GameOverContent.h"
#include "content/race/HudContent.h"
#include "content/race/PickupContent.h"
#include "content/ui/RewardContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/race/GameManager.h"
#include "game/race/game_over_GUI.h"
#include "game/race/race_distance_record.h"
#include "game/ui/receive_GUI_popup.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using game::game_over_GUI;

// A whole run on the first map, headless: the gas held from the start to the first flag, then the result
// screen driven by pointer clicks as a player would.
class GameOverRun : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_hud_templates();
        content::register_pickup_templates();
        content::register_flow_templates();
        content::register_reward_templates();
        content::register_game_over_template();
    }

    // Drives until the result screen opens (at most a minute of game time).
    game_over_GUI* drive_to_result() {
        // The loop ends on the first frame with a result screen. If 3600 frames pass without one,
        // the key is still released and the return value is null, so callers must check it.
        press(engine::Key::Right);
        for (int i = 0; i < 60 * 60 && !game_over_GUI::Instance; ++i) step();
        release(engine::Key::Right);
        return game_over_GUI::Instance.get();
    }

    // A press and a release on the middle of a UI object, one frame apart.
    void click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->active_in_hierarchy()) << target->name();
        // The layout is brought up to date first, because the click lands on the centre read from
        // the rectangle on the next line.
        engine::EventSystem::layout_all();
        const engine::Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
        // Press and release share pointer id 5 and the same point, so they belong to one click.
        // The step between them lets the press be handled in a frame of its own.
        eng->input().pointer_event(5, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(5, p, engine::PointerPhase::Up);
        step();
    }

    // GAME_OVER_SHOT=prefix keeps a picture of the screen for a look by eye.
    void capture(const std::string& tag) {
        // Without the variable or a render system this does nothing. The tag is joined directly to
        // the prefix, so the prefix "out/run" with "_chest" writes "out/run_chest.png".
        const char* keep = std::getenv("GAME_OVER_SHOT");
        if (!keep || !engine::RenderSystem::instance()) return;
        engine::RenderSystem::instance()->capture_screen(std::string(keep) + tag + ".png");
    }
};

TEST_F(GameOverRun, FirstFlagChestPaysAndReplayReloadsTheRace) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(2);
    // Kept as a Ref so that it can be tested after the replay: it turns false once this race's
    // manager is gone.
    engine::Ref<game::GameManager> first_run = game::GameManager::Instance;
    ASSERT_TRUE(first_run);

    game_over_GUI* screen = drive_to_result();
    ASSERT_NE(screen, nullptr) << "the run did not end";
    EXPECT_TRUE(screen->is_win);
    EXPECT_EQ(game_over_GUI::stars, 1) << "the first flag is the target of a first run";
    EXPECT_EQ(engine::Preferences::get_int(game::prefs::level_stars(0).name, 0), 1);
    EXPECT_TRUE(screen->message_win_txt->game_object()->active_in_hierarchy());
    EXPECT_EQ(screen->distance_txt->text(), std::to_string(game::race_distance_record::distance) + "m");
    EXPECT_TRUE(screen->record_txt->game_object()->active_in_hierarchy()) << "the first run is a record";

    // The chest is timed from both sides: still hidden after 1 s, shown by 2.5 s.
    advance(1.0);
    EXPECT_FALSE(screen->chest_group->active_in_hierarchy());
    advance(1.5);
    ASSERT_TRUE(screen->chest_group->active_in_hierarchy());
    capture("_chest");

    // Balance and progress are read before the click, since the click itself pays.
    const double coins_before = game::economy_helper::get_soft();
    const float progress = game::race_distance_record::get_progress();
    // With a progress of 0.5 this is 2 * (0.5 * 0.015) = 0.015 USD, turned into coins at the
    // current rate. The product is taken in float and only then widened, because the receipt's
    // amount is compared almost bit for bit below.
    const double expected =
        static_cast<double>(2.f * (progress * 0.015f)) * game::economy_helper::get_soft_per_usd();
    click(screen->chest_img.get());
    // An expected payout of zero would let the next check pass with nothing paid.
    EXPECT_GT(expected, 0);
    // The balance has already risen here, before the receipt is collected; it may be off by one
    // coin.
    EXPECT_NEAR(game::economy_helper::get_soft() - coins_before, expected, 1.0);
    EXPECT_FALSE(screen->chest_group->active_in_hierarchy());
    EXPECT_TRUE(screen->button_container->active_in_hierarchy());
    game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get();
    ASSERT_NE(receipt, nullptr);
    ASSERT_TRUE(receipt->game_object()->active_in_hierarchy());
    EXPECT_DOUBLE_EQ(receipt->coin_amount, expected);
    advance(0.6);
    capture("_receipt");

    // Collect; the receipt closes once its rewards have flown.
    ASSERT_TRUE(receipt->ok_btn);
    click(receipt->ok_btn->game_object());
    // Closing may take up to 600 frames, ten seconds of game time.
    for (int i = 0; i < 600 && receipt->game_object()->active_in_hierarchy(); ++i) step();
    ASSERT_FALSE(receipt->game_object()->active_in_hierarchy());
    capture("_buttons");

    // One star of three: the button that plays the race again is "next".
    ASSERT_TRUE(screen->next_btn->game_object()->active_in_hierarchy());
    EXPECT_FALSE(screen->replay_btn->game_object()->active_in_hierarchy());
    click(screen->next_btn->game_object());
    step(3);
    EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level0-1");
    // A manager exists again while the old handle is empty, which tells a reload from a race
    // merely resumed; the two init_play log entries confirm it.
    ASSERT_NE(game::GameManager::Instance.get(), nullptr);
    EXPECT_FALSE(first_run) << "the race scene was loaded again";
    EXPECT_EQ(engine::Log::count("GameManager.init_play"), 2);
    EXPECT_EQ(game_over_GUI::Instance.get(), nullptr) << "the result screen went with the old race";
    EXPECT_EQ(engine::Time::time_scale(), 1.f);
}

// Every visible part of the result screen lies on the 1280x720 screen.
TEST_F(GameOverRun, ResultScreenFitsTheLandscapeScreen) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(2);
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "fail");
        game_over_GUI::load(win, win ? "WELL PLAYED!" : "DRIVER DOWN", win ? 3 : 1);
        game_over_GUI* screen = game_over_GUI::Instance.get();
        ASSERT_NE(screen, nullptr);
        // Forced on, as are both button containers below, so that their rectangles are measured
        // whichever result is shown.
        screen->free_coins_btn->game_object()->set_active(true);
        advance(2.5);
        screen->button_container->set_active(true);
        screen->button_container_vert->set_active(true);
        engine::EventSystem::layout_all();
        for (auto* rt : screen->game_object()->get_components_in_children<engine::RectTransform>()) {
            const engine::Rect r = rt->screen_rect();
            // Half a pixel of slack on each side absorbs rounding in the layout.
            EXPECT_GE(r.x, -0.5f) << rt->game_object()->name();
            EXPECT_GE(r.y, -0.5f) << rt->game_object()->name();
            EXPECT_LE(r.x + r.w, 1280.5f) << rt->game_object()->name();
            EXPECT_LE(r.y + r.h, 720.5f) << rt->game_object()->name();
        }
        capture(win ? "_win" : "_fail");
        // Removed before the next pass, so the failure case does not start with the win screen
        // still open.
        engine::destroy(screen->game_object());
        step();
    }
}

}  // namespace
