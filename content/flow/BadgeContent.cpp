#include "content/flow/BadgeContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/badge_sign_UI.h"
#include "game/ui/badge_sign.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kBadgeRim = Color::rgb(255, 244, 236);
const Color kBadgeFace = Color::rgb(226, 40, 44);

// The picture: a white rim, the red face and the mark, centred on its parent's top-right corner, a little
// inside, so that it reads as a tag on the button rather than a part of it. It takes the clicks on it for
// its button: a button that shrinks while pressed would otherwise slip out from under a finger on its
// corner.
GameObject* build_badge_picture(const std::string& name, GameObject* parent) {
    GameObject* root = ui::ui_object(name, parent);
    ui::rect(root)->place({1, 1}, {34, 34}, {-8, -8});
    ui::add_image(root, kBadgeRim, engine::Image::Shape::Circle, true);
    ui::shape("face", root, {28, 28}, {0, 0}, kBadgeFace, engine::Image::Shape::Circle);
    ui::label("mark", root, {28, 30}, {0, 1}, "!", 22, Color::white());
    root->add_component<game::badge_sign_UI>();
    return root;
}

}  // namespace

void register_badge_template() {
    register_prefab(game::badge_sign::kTemplatePath,
                    [] { return build_badge_picture("badge_sign", nullptr); });
}

game::badge_sign* add_badge(GameObject* target, game::badge_type kind) {
    if (!target) return nullptr;
    auto* badge = target->add_component<game::badge_sign>();
    badge->type = kind;
    return badge;
}

game::badge_sign* add_toggled_badge(GameObject* target, game::badge_type kind) {
    game::badge_sign* badge = add_badge(target, kind);
    if (!badge) return nullptr;
    GameObject* picture = build_badge_picture(game::badge_sign::kToggledPictureName, target);
    picture->set_active(false);
    badge->sign_UI = picture;
    return badge;
}

}  // namespace content
