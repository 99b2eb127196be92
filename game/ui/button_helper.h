#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// Press feedback of a button: the click sound on press and a slight shrink while held. The button's own
// press transition is switched off.
class button_helper : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
    ENGINE_COMPONENT(button_helper)
public:
    bool is_sound_click = true;
    float zoom_rate = 0.94f;
    // Also darkens every picture of the button while it is held, as the race's pedals do, so a large
    // control reads as pressed and not only as a little smaller.
    bool darken_when_pressed = false;

    void start() override;
    void on_pointer_down(const engine::PointerEventData& e) override;
    void on_pointer_up(const engine::PointerEventData& e) override;

private:
    void set_darkened(bool on);
};

}  // namespace game
