#include "game/race/hud_pedal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"

namespace game {

void hud_pedal::on_pointer_down(const engine::PointerEventData&) {
    ++held_;
    on_down_.invoke();
}

void hud_pedal::on_pointer_up(const engine::PointerEventData&) {
    if (held_ > 0) --held_;
    on_up_.invoke();
}

void hud_pedal::update() {
    const bool by_key = axis_sign != 0 && engine::Input::get_axis_raw("Horizontal") * axis_sign > 0;
    set_look(held_ > 0 || by_key);
}

void hud_pedal::on_disable() {
    held_ = 0;
    set_look(false);
}

void hud_pedal::set_look(bool pressed) {
    if (pressed == pressed_look_) return;
    pressed_look_ = pressed;
    const float s = pressed ? pressed_scale : 1.f;
    transform()->set_local_scale({s, s, 1});
    const engine::Color tint = pressed ? engine::Color{0.78f, 0.78f, 0.78f, 1} : engine::Color::white();
    for (auto* img : game_object()->get_components_in_children<engine::Image>()) img->set_tint(tint);
}

}  // namespace game
