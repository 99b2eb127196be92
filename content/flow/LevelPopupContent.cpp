#include "content/flow/LevelPopupContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/ui/RewardContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/flow/level_GUI.h"
#include "game/ui/back_android.h"
#include "game/ui/draw_layer.h"
#include "game/ui/progress_bar.h"

namespace content {

namespace {

using namespace ui::builder_names;

// The panel's edge is in the colour of experience.
const Color kPanelEdge = ui::kExp;
const Color kRibbon = Color::rgb(46, 112, 206);
const Color kRibbonDark = Color::rgb(28, 74, 146);
const Color kOldColor = Color::rgb(150, 156, 168);
const Color kStrike = Color::rgb(226, 64, 56);
const Color kTrack = Color::rgb(10, 12, 20, 230);
const Color kFill = Color::rgb(86, 196, 92);
const Color kFillShine = Color::rgb(150, 232, 140, 150);
const Color kBonusRow = Color::rgb(44, 38, 20);
const Color kBonusEdge = Color::rgb(196, 140, 30);

const ui::TextLook kOneLine{false};

// The bar: a dark track whose scroll-bar handle is the filled part.
game::progress_bar* make_exp_bar(Transform* parent, Vec2 size, Vec2 pos) {
    GameObject* track = placed("exp_progress_bar", parent, kCentre, size, pos);
    add_image(track, kTrack, Image::Shape::RoundedRect)->set_corner_radius(size.y * 0.5f);
    GameObject* area = ui::ui_object("sliding_area", track);
    rect(area)->stretch();
    GameObject* handle = ui::ui_object("handle", area);
    rect(handle)->stretch();
    Image* fill = add_image(handle, kFill, Image::Shape::RoundedRect);
    fill->set_corner_radius(size.y * 0.5f);
    // A lighter band along the top of the fill, clear of its rounded ends.
    GameObject* shine = ui::ui_object("shine", handle);
    rect(shine)->place({0.5f, 1}, {-24, size.y * 0.26f}, {0, -size.y * 0.12f}, {0.5f, 1});
    rect(shine)->set_anchors({0, 1}, {1, 1});
    add_image(shine, kFillShine, Image::Shape::RoundedRect)->set_corner_radius(size.y * 0.14f);

    auto* bar = track->add_component<engine::Scrollbar>();
    bar->set_handle_rect(rect(handle));
    bar->set_transition(engine::Selectable::Transition::None);
    bar->set_interactable(false);  // a gauge, not a control
    return track->add_component<game::progress_bar>();
}

GameObject* build_level_popup() {
    GameObject* root = ui::ui_object("level_popup", nullptr);
    rect(root)->stretch();
    // Opened on the scene's canvas; sorting on its own keeps the floating video button under it.
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(game::draw_layer::SCENE_POPUPS);
    // Dims and blocks the screen between the home screen's top bar (84 px) and tab bar (96 px): the popup
    // belongs to the level tab, so the other tabs and the back button stay in reach and close it.
    GameObject* dim = ui::ui_object("dim", root);
    rect(dim)->stretch(0, 96, 0, 84);
    add_image(dim, ui::kDim, Image::Shape::Rect, true);
    root->add_component<game::back_android>();

    GameObject* panel = placed("panel", root, kCentre, {720, 490}, {0, -14});
    add_image(panel, kPanelEdge, Image::Shape::RoundedRect, true)->set_corner_radius(28);
    Transform* p = panel->transform();
    shape("face", p, {712, 482}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 24);

    // The level on a ribbon across the top edge.
    shape("ribbon_shadow", p, {392, 84}, {0, 239}, kRibbonDark, Image::Shape::RoundedRect, 22);
    shape("ribbon", p, {384, 76}, {0, 243}, kRibbon, Image::Shape::RoundedRect, 20);
    Text* level_txt = label("level_txt", p, {380, 70}, {0, 245}, "LEVEL 0", 44, Color::white(), true,
                            TextAnchor::MiddleCenter, kOneLine);

    // "LEVEL UP!" tag, shown while a new gain is announced.
    GameObject* level_up = placed("level_up_img", p, kCentre, {190, 52}, {-290, 196});
    add_image(level_up, ui::kOrange, Image::Shape::RoundedRect)->set_corner_radius(16);
    level_up->transform()->set_local_rotation(12);
    label("txt", level_up, {190, 52}, {0, 1}, "LEVEL UP!", 28, Color::white(), true, TextAnchor::MiddleCenter,
          kOneLine);

    label("gain_caption", p, {600, 34}, {0, 168}, "COIN BONUS", 24, ui::kTextDim, true,
          TextAnchor::MiddleCenter, kOneLine);
    Text* percent_txt = label("percent_txt", p, {300, 76}, {0, 108}, "+100%", 54, ui::kGain, true,
                              TextAnchor::MiddleCenter, kOneLine);
    percent_txt->clear_effects();
    percent_txt->add_outline(Color::rgb(20, 70, 24), {2, -2});
    percent_txt->add_shadow(ui::kTextShadow, {3, -3});

    // The gain shown before, struck through, with an arrow to the new one; the arrow goes with the text.
    Text* old_txt = label("percent_old_txt", p, {150, 44}, {-262, 106}, "+100%", 28, kOldColor, true,
                          TextAnchor::MiddleCenter, kOneLine);
    label("arrow", old_txt->transform(), {36, 44}, {84, 0}, "\xE2\x96\xB6", 28, kOldColor, false,
          TextAnchor::MiddleCenter, kOneLine);  // U+25B6 play sign
    GameObject* strike = placed("strike_img", old_txt->transform(), kCentre, {130, 5}, {0, -3});
    add_image(strike, kStrike, Image::Shape::RoundedRect)->set_corner_radius(3);
    strike->transform()->set_local_rotation(-8);

    Text* next_txt = label("next_percent_txt", p, {600, 36}, {0, 46}, "(NEXT: +1000%)", 26, ui::kTextLight,
                           false, TextAnchor::MiddleCenter, kOneLine);

    // Progress to the next level, with the exp still needed below it.
    game::progress_bar* bar = make_exp_bar(p, {520, 38}, {30, -20});
    exp_disc_picture(p, "exp_icon", 64, {-266, -20});
    Text* need_txt = label("need_txt", p, {560, 36}, {30, -66}, "NEED MORE 0", 26, ui::kTextLight, true,
                           TextAnchor::MiddleCenter, kOneLine);

    // What the bonus area hides behind it while there is nothing to collect.
    label("bonus_hint", p, {600, 34}, {0, -170}, "REACH THE NEXT LEVEL FOR A GOLD BONUS", 22, ui::kTextDim,
          true, TextAnchor::MiddleCenter, kOneLine);

    // The level-up bonus: its gold and the collect button, opaque over the hint.
    GameObject* bonus = placed("collect_container", p, kCentre, {600, 104}, {0, -170});
    add_image(bonus, kBonusEdge, Image::Shape::RoundedRect)->set_corner_radius(26);
    Transform* b = bonus->transform();
    shape("face", b, {594, 98}, {0, 0}, kBonusRow, Image::Shape::RoundedRect, 23);
    label("caption", b, {260, 30}, {-140, 24}, "LEVEL UP BONUS", 22, ui::kGold, true,
          TextAnchor::MiddleCenter, kOneLine);
    gold_picture(b, "gold_icon", 46, {-196, -16});
    Text* amount = label("amount_bonus_txt", b, {160, 44}, {-86, -16}, "0", 36, ui::kGold, true,
                         TextAnchor::MiddleLeft, kOneLine);
    // The popup's buttons answer a press with the click sound and a slight shrink.
    engine::Button* collect = ui::button("collect_btn", b, {230, 72}, {160, 0}, "COLLECT",
                                         {.face = ui::kGreen, .press = ui::Press::Click});
    collect->add_shortcut(engine::Key::Return);

    engine::Button* close =
        ui::button("close_btn", p, {62, 62}, {336, 221}, "X", {.face = ui::kRed, .press = ui::Press::Click});

    auto* popup = root->add_component<game::level_GUI>();
    popup->panel = panel;
    popup->level_txt = level_txt;
    popup->percent_txt = percent_txt;
    popup->percent_old_txt = old_txt;
    popup->next_percent_txt = next_txt;
    popup->need_txt = need_txt;
    popup->exp_progress_bar = bar;
    popup->level_up_img = level_up;
    popup->strike_img = strike;
    popup->collect_container = bonus;
    popup->amount_bonus_txt = amount;
    popup->collect_btn = collect;
    ui::close_on_click(close, popup);
    return root;
}

}  // namespace

void register_level_popup_template() { register_prefab(game::level_GUI::kTemplatePath, build_level_popup); }

}  // namespace content
