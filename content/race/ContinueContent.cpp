#include "content/race/ContinueContent.h"

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/ui/RewardKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/continue_GUI_popup.h"

namespace content {

namespace {

using namespace ui::builder_names;

// The continue offer: a dimmed screen with a panel holding the countdown ring, the player's gold, the
// video continue, the gold continue and No thanks.
GameObject* build_continue_popup() {
    GameObject* root = ui_object("continue_GUI_popup", nullptr);
    rect(root)->stretch();
    add_image(root, kDim, engine::Image::Shape::Rect,
              true);  // takes the clicks meant for the race controls below

    GameObject* panel = ui_object("panel", root);
    rect(panel)->place({0.5f, 0.5f}, {560, 560}, {0, 0});
    add_image(panel, ui::kPopupFace, engine::Image::Shape::RoundedRect, true)->set_corner_radius(24);

    GameObject* title = ui_object("title", panel);
    rect(title)->place({0.5f, 1}, {520, 60}, {0, -20}, {0.5f, 1});
    add_text(title, "CONTINUE?", 44, kTextLight, true);

    GameObject* ring_bg = ui_object("countdown_bg", panel);
    rect(ring_bg)->place({0.5f, 0.5f}, {150, 150}, {0, 110});
    auto* bg = add_image(ring_bg, Color::rgb(60, 66, 80), engine::Image::Shape::Ring);
    bg->set_ring_thickness(14);

    GameObject* ring = ui_object("countdown", panel);
    rect(ring)->place({0.5f, 0.5f}, {150, 150}, {0, 110});
    auto* ring_img = add_image(ring, kGold, engine::Image::Shape::Ring);
    ring_img->set_ring_thickness(14);
    ring_img->set_type(engine::Image::Type::Filled);
    ring_img->set_fill_method(engine::Image::FillMethod::Radial360);
    ring_img->set_fill_origin(engine::Image::RadialTop);
    ring_img->set_fill_clockwise(false);

    GameObject* seconds = ui_object("countdown_txt", panel);
    rect(seconds)->place({0.5f, 0.5f}, {140, 90}, {0, 110});
    auto* seconds_txt = add_text(seconds, "5", 64, kTextLight, true);

    GameObject* gold = ui_object("gold", panel);
    rect(gold)->place({0.5f, 0.5f}, {300, 40}, {0, 12});
    // The gold nugget the wallet shows, not a disc that reads as a coin.
    nugget_picture(gold->transform(), "icon_gold", 36, {-73, 0});
    GameObject* gold_label = ui_object("gold_txt", gold);
    rect(gold_label)->place({0.5f, 0.5f}, {180, 40}, {24, 0});
    auto* gold_txt = add_text(gold_label, "0", 30, kGold, true);

    auto* video_btn = ui::button("continue_btn", panel, {420, 76}, {0, -80}, "\xE2\x96\xB6  FREE CONTINUE",
                                 {.face = kGreen});
    video_btn->set_disabled_color(Color{0.6f, 0.6f, 0.6f, 0.5f});
    video_btn->add_shortcut(engine::Key::Return);  // the free way on; gold is spent only by a click

    auto* gold_btn =
        ui::button("gold_continue_btn", panel, {420, 76}, {0, -170}, "CONTINUE 1", {.face = kOrange});
    // The price names its currency: the nugget after the number.
    nugget_picture(gold_btn->transform(), "icon_gold", 34, {128, 0});
    GameObject* short_gold = ui_object("short_gold_txt", panel);
    // Between the wallet row and the video continue, under the row it explains.
    rect(short_gold)->place({0.5f, 0.5f}, {420, 24}, {0, -25});
    add_text(short_gold, "NOT ENOUGH GOLD", 20, Color::rgb(255, 96, 80), true);
    short_gold->set_active(false);

    GameObject* no_thanks = ui_object("no_thanks_btn", panel);
    rect(no_thanks)->place({0.5f, 0}, {260, 50}, {0, 20}, {0.5f, 0});
    add_image(no_thanks, Color{0, 0, 0, 0}, engine::Image::Shape::Rect, true);
    auto* no_thanks_btn = no_thanks->add_component<engine::Button>();
    no_thanks_btn->add_shortcut(engine::Key::Escape);  // the back key declines the offer
    GameObject* no_thanks_label = ui_object("txt", no_thanks);
    rect(no_thanks_label)->stretch();
    add_text(no_thanks_label, "No thanks", 26, kTextDim, false);

    auto* offer = root->add_component<game::continue_GUI_popup>();
    offer->continueButton = video_btn;
    offer->noThanksButton = no_thanks_btn;
    offer->countdownImage = ring_img;
    offer->countdownText = seconds_txt;
    offer->goldText = gold_txt;
    offer->priceGoldText = ui::button_label(gold_btn);
    offer->shortGoldNotice = short_gold;
    // The gold continue is bound here; the handle follows each copy to its own offer.
    engine::Ref<game::continue_GUI_popup> self(offer);
    gold_btn->on_click().add_listener([self] {
        if (game::continue_GUI_popup* o = self.get()) o->buyContinue();
    });
    root->set_active(false);
    return root;
}

}  // namespace

void register_continue_template() {
    register_prefab(game::continue_GUI_popup::kTemplatePath, build_continue_popup);
}

}  // namespace content
