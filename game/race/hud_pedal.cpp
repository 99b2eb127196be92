#include "game/race/hud_pedal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"

namespace game {

// While a pointer holds the pedal it pushes the "Horizontal" axis like its arrow key, so the vehicle
// drives from the pedal whether or not the pedal state follows the axis.
void hud_pedal::on_pointer_down(const engine::PointerEventData&) {
    wake();
    if (++held_ == 1 && axis_sign != 0)
        engine::Engine::instance().input().hold_axis("Horizontal", this, axis_sign);
    on_down_.invoke();
}

void hud_pedal::on_pointer_up(const engine::PointerEventData&) {
    wake();
    if (held_ > 0 && --held_ == 0) release_hold();
    on_up_.invoke();
}

void hud_pedal::release_hold() {
    if (engine::Engine::exists()) engine::Engine::instance().input().release_axis(this);
}

void hud_pedal::on_enable() {
    if (engine::Engine::exists()) engine::Engine::instance().input().watch_axes(this);
}

void hud_pedal::update() {
    const bool by_key =
        axis_sign != 0 && engine::Input::get_axis_raw(engine::Axis::Horizontal) * axis_sign > 0;
    set_look(held_ > 0 || by_key);
    // The look follows the pointers on the pedal and the axis alone: until one of them changes (the
    // input wakes its watchers, a pointer wakes the pedal) the next frames would find the same look.
    rest();
}

void hud_pedal::on_disable() {
    if (engine::Engine::exists()) engine::Engine::instance().input().unwatch_axes(this);
    held_ = 0;
    release_hold();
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
