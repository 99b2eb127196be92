/*
 * Checks the small widgets: star row, progress and fuel bars, on/off switch, and the press
 * feedback of a button. WidgetTest cases build one widget, set its input and look at the colour,
 * size, sprite or active state that results, some directly after the call and others after a
 * frame. ButtonFeedbackTest sets up a whole canvas and a sound manager, then sends pointer events
 * through the engine, so that hit testing, sound and click come in their real order.
 */
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundManager.h"
#include "game/ui/btn_switch.h"
#include "game/ui/button_helper.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar_color_helper.h"
#include "game/ui/stars_3.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class WidgetTest : public testsupport::EngineFixture {};

TEST_F(WidgetTest, StarsLightTheFirstNAndGreyTheRest) {
    GameObject* row = GameObject::create("stars");
    std::vector<engine::Image*> images;
    // The three images are made before the component is added, so the row is complete when stars_3
    // arrives.
    for (int i = 0; i < 3; ++i)
        images.push_back(GameObject::create("star", row->transform())->add_component<engine::Image>());
    auto* stars = row->add_component<game::stars_3>();
    const engine::Color lit = engine::Color::rgb(255, 255, 255);
    const engine::Color grey = engine::Color::rgb(70, 70, 70);
    // Counts outside 0 to 3 are held at the nearest end: -4 lights none, 7 lights all three. The
    // same row is used throughout and the counts go up and down, so a star must be greyed again as
    // well as lit.
    const std::vector<std::pair<int, int>> cases = {{2, 2}, {0, 0}, {-4, 0}, {3, 3}, {7, 3}, {1, 1}};
    for (const auto& [n, lit_count] : cases) {
        stars->set_stars(n);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[static_cast<size_t>(i)]->color(), i < lit_count ? lit : grey) << n;
    }
}

TEST_F(WidgetTest, ProgressBarIsNeverEmptierThanFivePercent) {
    // `percent` is a fraction of 1, not of 100. Below 0.05 the bar stays at 0.05, negative values
    // included, and above it the fraction is used unchanged.
    const std::vector<std::pair<float, float>> cases = {
        {0.f, 0.05f}, {-1.f, 0.05f}, {0.05f, 0.05f}, {0.6f, 0.6f}};
    for (const auto& [percent, size] : cases) {
        GameObject* obj = GameObject::create("bar");
        auto* bar = obj->add_component<engine::Scrollbar>();
        // Moved off zero beforehand, so that the check of value() shows the widget resetting it
        // and not just a default.
        bar->set_value(0.7f);
        obj->add_component<game::progress_bar>()->percent = percent;
        step();
        EXPECT_FLOAT_EQ(bar->size(), size) << percent;
        EXPECT_EQ(bar->value(), 0.f);
    }
}

TEST_F(WidgetTest, FuelBarColourFollowsTheSlider) {
    auto green = std::make_shared<engine::ImageData>();
    auto orange = std::make_shared<engine::ImageData>();
    auto red = std::make_shared<engine::ImageData>();
    GameObject* slider_obj = GameObject::create("fuel");
    auto* slider = slider_obj->add_component<engine::Slider>();
    // The range is set before any value, so the case values up to 50.01 lie inside it.
    slider->set_range(0.f, 100.f);
    GameObject* bg = GameObject::create("bg");
    auto* image = bg->add_component<engine::Image>();
    auto* helper = bg->add_component<game::progress_bar_color_helper>();
    helper->bg_green = green;
    helper->bg_orange = orange;
    helper->bg_red = red;
    helper->fuel_slider = slider;
    // The limits belong to the lower colour: 15 is still red and 15.01 orange, 50 is still orange
    // and 50.01 green. The sprites are empty images told apart by their address alone.
    const std::vector<std::pair<float, engine::ImageData*>> cases = {{50.f, orange.get()},
                                                                     {15.f, red.get()},
                                                                     {15.01f, orange.get()},
                                                                     {50.01f, green.get()},
                                                                     {0.f, red.get()}};
    for (const auto& [value, expected] : cases) {
        slider->set_value(value);
        step();
        EXPECT_EQ(image->sprite().get(), expected) << value;
    }
}

TEST_F(WidgetTest, ButtonFeedbackScalesWhileHeld) {
    GameObject* obj = GameObject::create("play");
    auto* button = obj->add_component<engine::Button>();
    auto* feedback = obj->add_component<game::button_helper>();
    feedback->is_sound_click = false;
    step();
    // On its first frame the helper turns off the button's built-in transition, so the scale is
    // the only answer to a press.
    EXPECT_EQ(button->transition(), engine::Selectable::Transition::None);
    // The handlers are called directly with an empty event, and the scale changes at once, with no
    // frame in between.
    feedback->on_pointer_down({});
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 0.94f);
    feedback->on_pointer_up({});
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 1.f);
}

TEST_F(WidgetTest, SwitchShowsExactlyOneFace) {
    GameObject* sw = GameObject::create("sound_switch");
    GameObject* on_face = GameObject::create("on", sw->transform());
    GameObject* off_face = GameObject::create("off", sw->transform());
    auto* s = sw->add_component<game::btn_switch>();
    s->btn_on = on_face;
    s->btn_off = off_face;
    // From both faces up (as a template may leave them), through every change of state and repeats.
    const std::vector<bool> sequence = {true, false, false, true, true, false};
    for (bool on : sequence) {
        // The faces are checked straight after each call. The repeated values show that calling
        // on() or off() twice leaves the same single face and does not toggle.
        on ? s->on() : s->off();
        EXPECT_EQ(on_face->active_self(), on) << on;
        EXPECT_EQ(off_face->active_self(), !on) << on;
    }
}

// A button with press feedback on a canvas, pressed through the engine's pointer input, and the sound
// manager's click source given a long silent clip so that a started click still plays when it is checked.
class ButtonFeedbackTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The volume is stored before the manager is created, so the setting is already there when
        // the manager comes up.
        engine::Preferences::set_float(game::SoundManager::kEngineVolumeKey, 1.f);
        manager = game::create_sound_manager_object();
        // 60 * 1000 samples at 1000 a second make a clip of 60 s, far longer than the few frames a
        // case takes.
        manager->click->set_clip(
            engine::AudioClip::from_samples("silence", std::vector<float>(60 * 1000, 0.f), 1000));
        GameObject* canvas = GameObject::create("Canvas");
        canvas->add_component<engine::Canvas>();
        canvas->add_component<engine::RectTransform>()->stretch();
        button_obj = GameObject::create("play_btn", canvas->transform());
        button_obj->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {200, 80}, {0, 0});
        button_obj->add_component<engine::Image>();
        button = button_obj->add_component<engine::Button>();
        feedback = button_obj->add_component<game::button_helper>();
        button->on_click().add_listener([this] {
            ++clicks;
            // Taken down inside the click handler, because after the release it could no longer be
            // told whether the sound had started before the click or with it.
            sound_at_click = manager->click->is_playing();
        });
        // The frame lets the helper start, and the layout pass has to come before the centre is
        // read, as the screen position depends on the canvas and the anchors.
        step();
        engine::EventSystem::layout_all();
        centre = button_obj->get_component<engine::RectTransform>()->screen_center();
    }
    // The event is followed by a frame, so that its effects can be checked as soon as this
    // returns.
    void pointer(engine::Vec2 p, engine::PointerPhase phase) {
        eng->input().pointer_event(3, p, phase);
        step();
    }

    game::SoundManager* manager = nullptr;
    GameObject* button_obj = nullptr;
    engine::Button* button = nullptr;
    game::button_helper* feedback = nullptr;
    engine::Vec2 centre;
    int clicks = 0;
    bool sound_at_click = false;
};

TEST_F(ButtonFeedbackTest, ClickSoundComesWithThePressOnlyWhenSwitchedOn) {
    struct Case {
        bool sound_click;
        bool drag_off;  // the press is moved off the button before its release
    };
    // The four combinations separate the two questions: the sound depends on is_sound_click alone,
    // the click on where the pointer is released.
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound_click ? "sound" : "silent") + (c.drag_off ? ", dragged off" : ""));
        // The clip would still be playing from the case before, so it is stopped first; otherwise
        // a silent case would find it sounding.
        manager->click->stop();
        clicks = 0;
        sound_at_click = false;
        feedback->is_sound_click = c.sound_click;

        pointer(centre, engine::PointerPhase::Down);
        EXPECT_EQ(manager->click->is_playing(), c.sound_click) << "the sound belongs to the press";
        EXPECT_FLOAT_EQ(button_obj->transform()->local_scale().x, 0.94f);
        // 400 to the side is well clear of a button 200 wide.
        const engine::Vec2 release = c.drag_off ? engine::Vec2{centre.x + 400, centre.y} : centre;
        // The move is sent on its own first, as a finger sliding off would do, so the pointer has
        // already left the button when it is lifted.
        if (c.drag_off) pointer(release, engine::PointerPhase::Move);
        pointer(release, engine::PointerPhase::Up);

        EXPECT_EQ(clicks, c.drag_off ? 0 : 1);
        // With no click the handler did not run and sound_at_click holds just its reset value, so
        // there is nothing to compare.
        if (!c.drag_off) {
            EXPECT_EQ(sound_at_click, c.sound_click) << "the sound starts before the click";
        }
        EXPECT_EQ(manager->click->is_playing(), c.sound_click);
        // The button returns to full size after a release outside it too, so a press that is
        // dragged off does not leave it shrunk.
        EXPECT_FLOAT_EQ(button_obj->transform()->local_scale().x, 1.f);
    }
}

}  // namespace
