#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/back_target.h"
#include "game/flow/home_frame.h"

namespace game {

// The home screen's back button and background, on the home screen's object beside home_GUI. When the
// home screen starts it opens the first panel: the garage when a run was left for it, else the maps.
class ui_helper : public engine::Component, public home_frame {
    ENGINE_COMPONENT(ui_helper)
public:
    engine::Ref<engine::GameObject> back_btn;
    engine::Ref<engine::Image> background;
    std::shared_ptr<engine::ImageData> bg_normal;
    std::shared_ptr<engine::ImageData> bg_garage;

    // The helper on the home screen's object, if any.
    static ui_helper* Instance();

    void start() override;

    // Replaces the back button's click listener by one that goes to `target`, and shows the button unless
    // target is NONE.
    void show_back_btn(back_target target) override;
    // The garage picture behind the panels when true, the plain one when false.
    void change_background(bool garage) override;

    // Button handlers of the home screen: the sound manager's click, swipe and engine-start sounds, the
    // maker's other games, and a log check.
    void sound_click();
    void sound_swipe();
    void sound_car_start();
    void more_game();
    // Writes "test" to the log.
    void test();

    // What a back button set to `target` does when clicked: GARAGE opens the vehicles, RANK the rank
    // panel, SHOP the shop (back to the maps), anything else the maps; then the click is reported.
    static void go_back(back_target target);
};

}  // namespace game
