#include "game/ui/loading_GUI_v1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/share_GUI.h"

namespace game {

engine::Ref<loading_GUI_v1> loading_GUI_v1::Instance;

void loading_GUI_v1::awake() { Instance = this; }

loading_GUI_v1* loading_GUI_v1::load(const std::string& text, bool closable) {
    engine::Transform* parent = nullptr;
    if (share_GUI* root = share_GUI::Instance.get())
        parent = root->transform();
    else
        engine::Log::warning("loading_GUI_v1: no popup root, the overlay is placed at the scene root");
    engine::GameObject* obj = resources_controller_v1::load_prefab_CLONE(kTemplatePath, parent, false);
    if (!obj) return nullptr;
    auto* overlay = obj->get_component<loading_GUI_v1>();
    if (!overlay) return nullptr;
    overlay->show_full(text, closable);
    return overlay;
}

void loading_GUI_v1::show_full(const std::string& text, bool closable) {
    const bool has_text = !text.empty();
    if (engine::Text* t = empty_txt.get()) t->game_object()->set_active(!has_text);
    if (engine::Text* t = long_txt.get()) {
        t->game_object()->set_active(has_text);
        t->set_text(text);
    }
    if (engine::GameObject* b = close_btn.get()) b->set_active(closable);
    show(true);
}

}  // namespace game
