/*
 * Checks the video button of a popup built by video_btn_popup_obj::init: it should mirror the
 * active state of the controller's floating btn_video and start a free-coins video when tapped.
 * The fixture registers the templates, places the ads handler and the game controller, and then
 * builds a popup by hand, so each test starts with a popup that has already run one frame. Results
 * are read from the log, the preferences and the controller's pending bonus kind.
 */
#include <gtest/gtest.h>

#include "content/flow/FlowContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/flow/video_btn_popup_obj.h"
#include "game/services/AdsHandler.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;

class VideoButtonOnPopup : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
        content::create_popup_root();
        GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
        gc = content::place_game_controller();
        // Gives the controller a frame before init, because the test expects the popup object to
        // hold that controller.
        step();
        GameObject* popup = GameObject::create("popup");
        button = GameObject::create("video", popup->transform());
        button->add_component<engine::RectTransform>();
        button->add_component<engine::Button>();
        obj = game::video_btn_popup_obj::init(popup, button, true, "daily");
        step();
    }
    game::game_controller* gc = nullptr;
    GameObject* button = nullptr;
    game::video_btn_popup_obj* obj = nullptr;
};

// The popup's button follows the floating video button, and a tap asks for a free-coins video of the
// popup's kind, bound once however many frames pass.
TEST_F(VideoButtonOnPopup, ShownWithTheFloatingButtonAndTapStartsTheVideoOnce) {
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->controller.get(), gc);
    ASSERT_TRUE(gc->btn_video);
    gc->btn_video->game_object()->set_active(false);
    step();
    EXPECT_FALSE(button->active_self());
    gc->btn_video->game_object()->set_active(true);
    // Three frames rather than one: if the handler were added on each frame, the single click
    // below would log its line several times.
    step(3);
    EXPECT_TRUE(button->active_self());
    EXPECT_TRUE(obj->is_bound);

    engine::Log::clear();
    button->get_component<engine::Button>()->click();
    EXPECT_EQ(engine::Log::count("show video from popup"), 1) << "one handler, however many frames passed";
    EXPECT_EQ(engine::Preferences::get_int(prefs::video_purpose.name),
              static_cast<int>(game::VideoPurpose::FreeCoins));
    EXPECT_EQ(gc->bonus_video_kind_pending, game::bonus_video_kind::HARD);
}

// A null button and an empty kind are accepted: frames go by and is_bound stays false.
TEST_F(VideoButtonOnPopup, WithoutAButtonNothingHappens) {
    auto* bare = game::video_btn_popup_obj::init(GameObject::create("p2"), nullptr, false, "");
    step(2);
    EXPECT_FALSE(bare->is_bound);
}

}  // namespace
