/*
 * Raises and removes a click-blocking overlay on the popup root. Raising takes effect at once,
 * while removal goes through a routine that waits out the delay first.
 */
#include "game/ui/share_GUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/analytics_v3.h"

namespace game {

void share_GUI::awake() { take_instance(); }

void share_GUI::show_anti_click(bool show_children, const std::string& tag) {
    engine::GameObject* overlay = anti_click.get();
    if (!overlay) return;
    overlay->set_active(true);
    if (auto* button = overlay->get_component<engine::Button>()) {
        // Clears the previous listener so that a click logs just the latest tag.
        button->on_click().remove_all_listeners();
        button->on_click().add_listener([tag] { analytics_v3::log("anti_click", tag, ""); });
    }
    overlay->transform()->set_as_last_sibling();
    for (engine::Transform* child : overlay->transform()->children())
        child->game_object()->set_active(show_children);
}

void share_GUI::hide_anti_click(float delay) { start_routine(hide_anti_click_after(delay)); }

engine::Routine share_GUI::hide_anti_click_after(float delay) {
    co_await engine::wait_seconds(delay);
    // The overlay is looked up again after the wait, since it may have gone meanwhile.
    if (engine::GameObject* overlay = anti_click.get()) overlay->set_active(false);
}

}  // namespace game
