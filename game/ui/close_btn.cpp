#include "game/ui/close_btn.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void close_btn::start() {
    auto* button = get_component<engine::Button>();
    if (!engine::check(button != nullptr, "close_btn on '" + name() + "' has no Button beside it",
                       "it closes nothing"))
        return;
    button->on_click().remove_all_listeners();
    // A handle, not a raw pointer: a copy of this object gets a listener bound to its own component.
    engine::Ref<close_btn> self(this);
    button->on_click().add_listener([self] {
        if (close_btn* c = self.get()) c->destroy_parent();
    });
}

void close_btn::destroy_parent() {
    // A button at the top of the hierarchy has no parent to remove.
    if (engine::Transform* parent = transform()->parent()) engine::destroy(parent->game_object());
}

}  // namespace game
