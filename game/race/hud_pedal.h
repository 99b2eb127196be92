#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A HUD control held down by a pointer (the pedals): pressing calls on_down, releasing calls on_up, and
// while any pointer holds it the keyboard axis "Horizontal" gets `axis_sign` added, as if the pedal's
// arrow key were held. Each pointer is followed on its own, so a pedal under one finger and another under a
// second finger both work. While held (by a pointer, or by the keyboard's "Horizontal" axis in the pedal's
// direction) the pedal shows pressed: slightly smaller and darker. Between changes of the axis and of the
// pointers on it the pedal rests.
class hud_pedal : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
    ENGINE_COMPONENT(hud_pedal)
public:
    engine::UiEvent<>& on_down() { return on_down_; }
    engine::UiEvent<>& on_up() { return on_up_; }
    // +1 for gas, -1 for brake; 0 ignores the keyboard.
    float axis_sign = 0;
    float pressed_scale = 0.92f;

    void on_pointer_down(const engine::PointerEventData& e) override;
    void on_pointer_up(const engine::PointerEventData& e) override;
    void on_enable() override;
    void update() override;
    void on_disable() override;

    int held_pointers() const { return held_; }
    bool looks_pressed() const { return pressed_look_; }

private:
    void set_look(bool pressed);
    void release_hold();
    engine::UiEvent<> on_down_;
    engine::UiEvent<> on_up_;
    int held_ = 0;
    bool pressed_look_ = false;
};

}  // namespace game
