#include "content/ui/PopupContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/draw_layer.h"
#include "game/ui/goals_obj.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/share_GUI.h"

namespace content {

namespace {

using namespace ui::builder_names;

// Draws above the scene canvases (HUD, home screen), so every popup and the overlay sit on top.
constexpr int kPopupRootSortOrder = game::draw_layer::POPUPS;

// The goal toast lets a little of the race show through.
// Opaque: the sky's clouds must not show through the text.
constexpr Color kToast = ui::kPopupFace;

// A three-quarter ring: the loading spinner's look.
void make_spinner(engine::Image* ring) {
    ring->set_ring_thickness(8);
    ring->set_type(engine::Image::Type::Filled);
    ring->set_fill_method(engine::Image::FillMethod::Radial360);
    ring->set_fill_origin(engine::Image::RadialTop);
    ring->set_fill_amount(0.75f);
    ring->set_raycast_target(false);
}

GameObject* build_loading_gui() {
    GameObject* root = ui_object("loading_GUI", nullptr);
    rect(root)->stretch();
    add_image(root, ui::kDim, engine::Image::Shape::Rect,
              true);  // dims the screen and takes the clicks meant for what lies below

    GameObject* panel = ui_object("panel", root);
    rect(panel)->place({0.5f, 0.5f}, {560, 240}, {0, 0});
    auto* panel_img = add_image(panel, ui::kPopupFace, engine::Image::Shape::RoundedRect, true);
    panel_img->set_corner_radius(20);

    GameObject* icon = ui_object("loading_icon", panel);
    rect(icon)->place({0.5f, 0.5f}, {64, 64}, {0, 52});
    make_spinner(add_image(icon, kGold, engine::Image::Shape::Ring));

    GameObject* empty = ui_object("empty_txt", panel);
    rect(empty)->place({0.5f, 0.5f}, {520, 60}, {0, -38});
    auto* empty_txt = add_text(empty, "Loading...", 34, kTextLight, true);

    GameObject* message = ui_object("long_txt", panel);
    rect(message)->place({0.5f, 0.5f}, {500, 110}, {0, -48});
    auto* long_txt = add_text(message, "", 26, kTextLight, false);
    long_txt->set_wrap(true);
    message->set_active(false);

    engine::Button* button = ui::close_button(panel);
    GameObject* close = button->game_object();
    close->set_active(false);

    auto* overlay = root->add_component<game::loading_GUI_v1>();
    overlay->panel = panel;
    overlay->empty_txt = empty_txt;
    overlay->long_txt = long_txt;
    overlay->close_btn = close;
    ui::close_on_click(button, overlay);
    return root;
}

GameObject* build_goals_effect() {
    GameObject* root = ui_object("goals_effect", nullptr);
    // Below the distance label and the progress bar, above the vehicle, and narrow enough to leave the
    // vehicle marker at the bar's start in sight.
    rect(root)->place({0.5f, 1}, {340, 156}, {0, -128}, {0.5f, 1});
    // A toast: the image takes no clicks, so they go through to the race controls.
    auto* bg = add_image(root, kToast, engine::Image::Shape::RoundedRect);
    bg->set_corner_radius(18);

    GameObject* title = ui_object("title", root);
    rect(title)->place({0.5f, 1}, {320, 44}, {0, -10}, {0.5f, 1});
    add_text(title, "GOAL", 32, kGold, true);

    GameObject* hint = ui_object("hint", root);
    rect(hint)->place({0.5f, 1}, {320, 28}, {0, -52}, {0.5f, 1});
    add_text(hint, "Reach the flags to earn your stars", 18, kTextLight, false);

    GameObject* stars = ui_object("stars", root);
    rect(stars)->place({0.5f, 0}, {300, 66}, {0, 8}, {0.5f, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui_object("star_" + std::to_string(i + 1), stars);
        rect(star)->place({0.5f, 0.5f}, {66, 66}, {static_cast<float>((i - 1) * 80), 0});
        auto* t = add_text(star, "\xE2\x98\x85", 54, kGold, false);  // U+2605 black star
        t->add_outline(Color::rgb(90, 60, 0, 255), {1, -1});
    }

    auto* goals = root->add_component<game::goals_obj>();
    goals->stars_container = stars;
    return root;
}

GameObject* build_anti_click(GameObject* parent) {
    GameObject* overlay = ui_object("anti_click", parent);
    rect(overlay)->stretch();
    add_image(overlay, Color::rgb(0, 0, 0, 90), engine::Image::Shape::Rect, true);
    auto* button = overlay->add_component<engine::Button>();
    button->set_transition(engine::Selectable::Transition::None);
    button->set_hover_look(false);

    GameObject* icon = ui_object("loading_icon", overlay);
    rect(icon)->place({0.5f, 0.5f}, {72, 72}, {0, 24});
    make_spinner(add_image(icon, Color{1, 1, 1, 0.9f}, engine::Image::Shape::Ring));

    GameObject* txt = ui_object("txt", overlay);
    rect(txt)->place({0.5f, 0.5f}, {400, 40}, {0, -40});
    add_text(txt, "Please wait...", 26, kTextLight, true);

    overlay->set_active(false);
    return overlay;
}

}  // namespace

void register_popup_templates() {
    register_prefab(game::loading_GUI_v1::kTemplatePath, build_loading_gui);
    register_prefab(game::goals_obj::kTemplatePath, build_goals_effect);
}

game::share_GUI* create_popup_root() {
    GameObject* root = GameObject::create("share_GUI");
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_sort_order(kPopupRootSortOrder);
    GameObject* overlay = build_anti_click(root);
    // Waking, a second root removes its own object and leaves the first in charge.
    auto* popup_root = root->add_component<game::share_GUI>();
    popup_root->anti_click = overlay;
    if (!root->is_destroy_pending()) engine::dont_destroy_on_load(root);
    return game::share_GUI::Instance.get();
}

}  // namespace content
