/*
 * Picks the parent for popups: the HUD's own parent, else share_GUI's transform, or null when
 * there is neither.
 */
#include "game/race/hud_canvas.h"

#include "engine/core/Transform.h"
#include "game/ui/share_GUI.h"

namespace game {

engine::Transform* hud_canvas::parent() {
    if (engine::Component* h = hud.get())
        if (engine::Transform* p = h->transform()->parent()) return p;
    share_GUI* root = share_GUI::Instance.get();
    return root ? root->transform() : nullptr;
}

}  // namespace game
