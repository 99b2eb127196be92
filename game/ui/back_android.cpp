/*
 * Polls the back key once per update and logs to analytics whether the press closed a popup or
 * destroyed the object.
 */
#include "game/ui/back_android.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/core/analytics_v3.h"
#include "game/ui/popup_core.h"

namespace game {

void back_android::update() {
    if (!engine::Input::back_pressed()) return;
    if (auto* popup = get_component<popup_core>()) {
        popup->close();
        analytics_v3::log("back", "popup", "");
    } else {
        engine::destroy(game_object());
        analytics_v3::log("back", "destroy", "");
    }
}

}  // namespace game
