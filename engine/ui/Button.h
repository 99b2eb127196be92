#pragma once
#include <vector>

#include "engine/core/Input.h"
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

    // Keys that press the button as a click does. A key goes to one button: the topmost one bound to
    // it that a pointer could reach at its centre (nothing drawn over it there catches pointers), so a
    // popup's keys win over the screen under it and a covered button never fires.
    void add_shortcut(Key k) { shortcuts_.push_back(k); }
    const std::vector<Key>& shortcuts() const { return shortcuts_; }

private:
    UiEvent<> on_click_;
    std::vector<Key> shortcuts_;
};

}  // namespace engine
