/*
 * On every update, swaps the sprite of the image on its own object to match the fuel slider. Both
 * bounds are exclusive, so exactly 50 gives orange and exactly 15 gives red.
 */
#include "game/ui/progress_bar_color_helper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

void progress_bar_color_helper::update() {
    auto* image = get_component<engine::Image>();
    engine::Slider* slider = fuel_slider.get();
    if (!image || !slider) return;
    const float v = slider->value();
    if (v > 50.f)
        image->set_sprite(bg_green);
    else if (v > 15.f)
        image->set_sprite(bg_orange);
    else
        image->set_sprite(bg_red);
}

}  // namespace game
