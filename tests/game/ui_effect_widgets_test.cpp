#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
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
    for (int i = 0; i < 3; ++i)
        images.push_back(GameObject::create("star", row->transform())->add_component<engine::Image>());
    auto* stars = row->add_component<game::stars_3>();
    const engine::Color lit = engine::Color::rgb(255, 255, 255);
    const engine::Color grey = engine::Color::rgb(70, 70, 70);
    const std::vector<std::pair<int, int>> cases = {{2, 2}, {0, 0}, {-4, 0}, {3, 3}, {7, 3}, {1, 1}};
    for (const auto& [n, lit_count] : cases) {
        stars->set_stars(n);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[static_cast<size_t>(i)]->color(), i < lit_count ? lit : grey) << n;
    }
}

TEST_F(WidgetTest, ProgressBarIsNeverEmptierThanFivePercent) {
    const std::vector<std::pair<float, float>> cases = {
        {0.f, 0.05f}, {-1.f, 0.05f}, {0.05f, 0.05f}, {0.6f, 0.6f}};
    for (const auto& [percent, size] : cases) {
        GameObject* obj = GameObject::create("bar");
        auto* bar = obj->add_component<engine::Scrollbar>();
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
    slider->set_range(0.f, 100.f);
    GameObject* bg = GameObject::create("bg");
    auto* image = bg->add_component<engine::Image>();
    auto* helper = bg->add_component<game::progress_bar_color_helper>();
    helper->bg_green = green;
    helper->bg_orange = orange;
    helper->bg_red = red;
    helper->fuel_slider = slider;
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
    EXPECT_EQ(button->transition(), engine::Selectable::Transition::None);
    feedback->on_pointer_down({});
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 0.94f);
    feedback->on_pointer_up({});
    EXPECT_FLOAT_EQ(obj->transform()->local_scale().x, 1.f);
}

}  // namespace
