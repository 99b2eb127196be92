#include <gtest/gtest.h>

#include <string>

#include "content/common/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/services_fixture.h"

namespace {

using content::ui::ButtonStyle;
using content::ui::Press;
using engine::GameObject;
using engine::Vec2;

void build_canvas() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>()->stretch();
}

class UiButtonTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("ButtonCanvas", build_canvas);
            registered = true;
        }
        ASSERT_TRUE(eng->load_scene_now("ButtonCanvas"));
        step();
    }

    // The screen point at `at` (in parts of the button's size from its centre) of the button's rectangle.
    Vec2 point_on(engine::Button* b, Vec2 at) {
        engine::EventSystem::layout_all();
        auto* rt = b->game_object()->get_component<engine::RectTransform>();
        const engine::Rect r = rt->screen_rect();
        const Vec2 c = rt->screen_center();
        return {c.x + at.x * r.w, c.y - at.y * r.h};
    }

    void down(Vec2 p) {
        eng->input().pointer_event(3, p, engine::PointerPhase::Down);
        step();
    }
    void up(Vec2 p) {
        eng->input().pointer_event(3, p, engine::PointerPhase::Up);
        step();
    }
};

// Each press answer the screens use: a click anywhere on the face (for a raised button, also on its lip)
// runs the handler once, and while held the button shows the press its style names and nothing else.
TEST_F(UiButtonTest, EveryPressStyleClicksOnceAndShowsItsOwnPress) {
    struct Case {
        const char* name;
        ButtonStyle style;
        Vec2 at;  // where the click lands
        bool shrinks;
        bool tints;
    };
    const Case cases[] = {
        {"tint", {.press = Press::Tint}, {0, 0}, false, true},
        {"shrink", {.press = Press::Shrink}, {0.4f, 0}, true, false},
        {"click sound", {.press = Press::Click}, {-0.4f, 0.3f}, true, false},
        {"raised, on the lip", {.press = Press::Shrink, .raised = true}, {0, -0.46f}, true, false},
        {"corner anchored",
         {.anchor = {1, 1}, .pivot = {1, 1}, .press = Press::Tint},
         {0.3f, 0.3f},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        GameObject* canvas = GameObject::find("Canvas");
        engine::Button* b = content::ui::button(std::string("btn_") + c.name, canvas, {200, 80}, {0, 0}, "GO",
                                                c.style, [&clicks] { ++clicks; });
        step();  // the click sound's helper takes over the press on its first frame
        auto* face = static_cast<engine::Image*>(b->target_graphic());
        ASSERT_NE(face, nullptr);
        const Vec2 p = point_on(b, c.at);

        down(p);
        EXPECT_EQ(b->transform()->local_scale().x < 1.f, c.shrinks);
        EXPECT_EQ(face->tint().r < 1.f, c.tints);
        up(p);
        EXPECT_EQ(clicks, 1);
        EXPECT_FLOAT_EQ(b->transform()->local_scale().x, 1.f);
        EXPECT_FLOAT_EQ(face->tint().r, 1.f);

        ASSERT_NE(content::ui::button_label(b), nullptr);
        EXPECT_EQ(content::ui::button_label(b)->text(), "GO");
        b->game_object()->set_active(false);
    }
}

// A button that cannot be used takes no click; with the tint it also looks greyed, so the player sees why.
TEST_F(UiButtonTest, AButtonThatCannotBeUsedTakesNoClickAndTheTintGreysIt) {
    int clicks = 0;
    engine::Button* b = content::ui::button("continue_btn", GameObject::find("Canvas"), {300, 70}, {0, 0},
                                            "CONTINUE", {}, [&clicks] { ++clicks; });
    b->set_interactable(false);
    const Vec2 p = point_on(b, {0, 0});
    down(p);
    up(p);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(b->target_graphic()->tint().a, 1.f);

    b->set_interactable(true);
    down(p);
    up(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b->target_graphic()->tint().a, 1.f);
}

}  // namespace
