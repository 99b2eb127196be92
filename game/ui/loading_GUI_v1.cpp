/*
 * Fills and opens one loading overlay, which load fetches from the popup root, and leaves the
 * opening itself to the popup base.
 */
#include "game/ui/loading_GUI_v1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/root_popup.h"

namespace game {

void loading_GUI_v1::awake() { take_instance(); }

loading_GUI_v1* loading_GUI_v1::load(const std::string& text, bool closable) {
    loading_GUI_v1* overlay = load_root_popup<loading_GUI_v1>(kTemplatePath, "loading_GUI_v1");
    // Callers get null when the overlay could not be loaded.
    if (!overlay) return nullptr;
    overlay->show_full(text, closable);
    return overlay;
}

void loading_GUI_v1::show_full(const std::string& text, bool closable) {
    const bool has_text = !text.empty();
    // Each part is switched both on and off, so a reused overlay keeps nothing from its last
    // showing.
    if (engine::Text* t = empty_txt.get()) t->game_object()->set_active(!has_text);
    if (engine::Text* t = long_txt.get()) {
        t->game_object()->set_active(has_text);
        t->set_text(text);
    }
    if (engine::GameObject* b = close_btn.get()) b->set_active(closable);
    show(true);
}

}  // namespace game
