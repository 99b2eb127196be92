/*
 * Builds the race's text overlay as a prefab: an outlined label that starts empty, with a
 * game::dev_screen_log component on the same object. Registration pairs the builder with the path
 * that the component itself declares, so both sides use one key.
 */
#include "content/race/DevContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/dev_screen_log.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

GameObject* build_track_test_txt() {
    // Below the pause button, clear of the HUD's progress bars.
    GameObject* root = ui::placed("track_test_txt", nullptr, {0, 1}, {520, 150}, {24, -120}, {0, 1});
    // Anchor and pivot above are both {0, 1}.
    ui::TextLook look{false, {engine::TextEffect::Kind::Outline, Color::rgb(0, 0, 0, 200), {1, -1}}};
    ui::add_text(root, "", 18, Color::rgb(255, 255, 160), false, engine::TextAnchor::UpperLeft, look);
    root->add_component<game::dev_screen_log>();
    return root;
}

}  // namespace

void register_dev_templates() { register_prefab(game::dev_screen_log::kTemplatePath, build_track_test_txt); }

}  // namespace content
