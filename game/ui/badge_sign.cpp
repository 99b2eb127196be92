/*
 * Keeps a badge's picture in step with is_needed. The object registers itself in start and draws
 * once; later redraws come through the registry, or from update for a toggled picture.
 */
#include "game/ui/badge_sign.h"

#include "engine/core/Preferences.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/badge_sign_manager.h"

namespace game {

void badge_sign::start() {
    badge_sign_manager::add(game_object());
    refresh();
}

void badge_sign::update() {
    if (has_toggled_picture()) refresh();
}

void badge_sign::on_destroy() {
    if (engine::GameObject* picture = sign_UI.get()) engine::destroy(picture);
    sign_UI = nullptr;
    badge_sign_manager::remove(game_object());
}

bool badge_sign::has_toggled_picture() const {
    const engine::GameObject* picture = sign_UI.get();
    return picture && picture->name() == kToggledPictureName;
}

void badge_sign::refresh() {
    if (is_needed()) {
        // Made only while the Ref is empty, so repeated refreshes do not stack up pictures.
        if (!sign_UI) sign_UI = resources_controller_v1::load_prefab_CLONE(kTemplatePath, transform(), true);
        // has_toggled_picture is false for an empty Ref, so sign_UI is used only when it holds a
        // picture.
        if (has_toggled_picture()) sign_UI->set_active(true);
        return;
    }
    engine::GameObject* picture = sign_UI.get();
    if (!picture) return;
    if (has_toggled_picture()) {
        picture->set_active(false);
    } else {
        engine::destroy(picture);
        sign_UI = nullptr;  // the next refresh that needs it makes a new one
    }
}

}  // namespace game
