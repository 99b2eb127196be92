/*
 * Pointer clicks and clicks from code share click(), which does nothing on an inactive or
 * non-interactable button.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (!is_active_and_enabled() || !is_interactable()) return;
    on_click_.invoke();
}

void Button::on_pointer_click(const PointerEventData&) { click(); }

}  // namespace engine
