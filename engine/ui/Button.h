#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable widget: a press and a release on it (without a drag taking the pointer away) calls the
// click listeners when it is interactable. It takes the click: parents do not see it.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    UiEvent<>& on_click() { return on_click_; }
    // Calls the click listeners as a click would (when active and interactable).
    void click();
    void on_pointer_click(const PointerEventData& e) override;

private:
    UiEvent<> on_click_;
};

}  // namespace engine
