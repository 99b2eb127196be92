/*
 * Replaces the button's built-in transition with its own feedback: a press scales and optionally
 * darkens, and the release undoes both.
 */
#include "game/ui/button_helper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"

namespace game {

void button_helper::start() {
    if (auto* button = get_component<engine::Button>())
        button->set_transition(engine::Selectable::Transition::None);
}

void button_helper::on_pointer_down(const engine::PointerEventData&) {
    if (is_sound_click)
        if (SoundManager* sound = SoundManager::Instance.get()) sound->click_sound();
    transform()->set_local_scale({zoom_rate, zoom_rate, zoom_rate});
    if (darken_when_pressed) set_darkened(true);
}

void button_helper::set_darkened(bool on) {
    // Release sets plain white, not the tint from before the press, so pictures are taken to be
    // untinted at rest.
    const engine::Color tint = on ? engine::Color{0.72f, 0.72f, 0.72f, 1} : engine::Color::white();
    for (auto* img : game_object()->get_components_in_children<engine::Image>()) img->set_tint(tint);
}

void button_helper::on_pointer_up(const engine::PointerEventData&) {
    // The scale is absolute: 0.94 while held, then exactly 1, whatever it was before.
    transform()->set_local_scale({1.f, 1.f, 1.f});
    if (darken_when_pressed) set_darkened(false);
}

}  // namespace game
