#include "content/ui/SharePopupContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ShareScreenshot.h"
#include "game/ui/back_android.h"
#include "game/ui/social_share_GUI.h"

namespace content {

namespace {

using namespace ui::builder_names;

const Color kRay = Color::rgb(255, 222, 120, 18);
const Color kGlow = Color::rgb(255, 206, 90, 26);
const Color kRibbon = ui::kOrange;
const Color kRibbonDark = Color::rgb(168, 82, 20);
const Color kConfetti[] = {Color::rgb(255, 198, 46), Color::rgb(86, 196, 92), Color::rgb(70, 150, 240),
                           Color::rgb(226, 64, 86), Color::rgb(200, 110, 230)};

// The item copied from the home screen is drawn at half the container's scale: a map card and a vehicle
// cell (placed 400 below the card's centre by the popup) then both fit between the ribbon and the button.
constexpr float kContainerScale = 0.5f;

// A light burst behind the item: long thin beams through one centre.
void rays(Transform* parent, Vec2 pos) {
    GameObject* burst = placed("rays", parent, kCentre, {10, 10}, pos);
    shape("glow_outer", burst, {500, 500}, {0, 0}, kGlow, Image::Shape::Circle);
    shape("glow_inner", burst, {300, 300}, {0, 0}, kGlow, Image::Shape::Circle);
    for (int i = 0; i < 12; ++i) {
        Image* beam = shape("ray_" + std::to_string(i), burst, {1000, 40}, {0, 0}, kRay);
        beam->transform()->set_local_rotation(static_cast<float>(i) * 15.f);
    }
}

// Paper bits scattered over the upper corners, each turned its own way.
void confetti(Transform* parent) {
    struct Bit {
        Vec2 pos;
        float angle;
    };
    const Bit bits[] = {{{-520, 250}, 20}, {{-455, 180}, -35}, {{-585, 130}, 60},  {{-400, 280}, 75},
                        {{-500, 40}, -15}, {{520, 250}, -20},  {{455, 170}, 35},   {{585, 120}, -60},
                        {{400, 285}, -75}, {{505, 30}, 15},    {{-560, -120}, 40}, {{560, -110}, -40}};
    int k = 0;
    for (const Bit& b : bits) {
        Image* bit =
            shape("confetti_" + std::to_string(k), parent, {22, 12}, b.pos,
                  kConfetti[static_cast<size_t>(k) % std::size(kConfetti)], Image::Shape::RoundedRect, 3);
        bit->transform()->set_local_rotation(b.angle);
        ++k;
    }
}

// The share sign: a dot on the left joined to two on the right.
void share_sign(Transform* parent, Vec2 pos) {
    GameObject* sign = placed("share_icon", parent, kCentre, {40, 40}, pos);
    Transform* s = sign->transform();
    shape("link_up", s, {30, 5}, {0, 6}, Color::white())->transform()->set_local_rotation(28);
    shape("link_down", s, {30, 5}, {0, -6}, Color::white())->transform()->set_local_rotation(-28);
    shape("dot_left", s, {16, 16}, {-13, 0}, Color::white(), Image::Shape::Circle);
    shape("dot_up", s, {16, 16}, {13, 13}, Color::white(), Image::Shape::Circle);
    shape("dot_down", s, {16, 16}, {13, -13}, Color::white(), Image::Shape::Circle);
}

GameObject* build_share_popup() {
    GameObject* root = ui::ui_object("social_share_GUI", nullptr);
    ui::rect(root)->stretch();
    GameObject* dim = ui::ui_object("dim", root);
    ui::rect(dim)->stretch();
    ui::add_image(dim, Color::rgb(6, 8, 14, 236), Image::Shape::Rect, true);
    root->add_component<game::back_android>();

    GameObject* panel = ui::ui_object("panel", root);
    ui::rect(panel)->stretch();
    Transform* p = panel->transform();
    rays(p, {0, 40});
    confetti(p);

    // The item between the ribbon and the button.
    GameObject* container = placed("content_container", p, kCentre, {10, 10}, {0, 75});
    container->transform()->set_local_scale({kContainerScale, kContainerScale, 1});

    // The congratulation on a ribbon across the top.
    shape("ribbon_shadow", p, {700, 104}, {0, 283}, kRibbonDark, Image::Shape::RoundedRect, 30);
    shape("ribbon", p, {692, 96}, {0, 288}, kRibbon, Image::Shape::RoundedRect, 28);
    Text* message =
        label("message_txt", p, {680, 92}, {0, 289}, "Congratulations!\nUnlocked successfully:", 30,
              Color::white(), true, TextAnchor::MiddleCenter);
    message->set_line_spacing(0.95f);

    // A raised blue button: the share sign, then its caption.
    engine::Button* share = ui::button("share_btn", p, {300, 86}, {0, -286}, "SHARE",
                                       {.face = ui::kBlue,
                                        .font = 38,
                                        .caption_offset = {28, 0},
                                        .press = ui::Press::Click,
                                        .raised = true});
    share_sign(share->transform(), {-78, 3});

    engine::Button* close = ui::close_button(panel, ui::Press::Click);

    auto* sharer = root->add_component<game::ShareScreenshot>();
    auto* popup = root->add_component<game::social_share_GUI>();
    popup->panel = panel;
    popup->message_txt = message;
    popup->share_btn = share;
    popup->content_container = container;
    popup->close_btn = close->game_object();
    popup->shareScreenShot = sharer;
    ui::close_on_click(close, popup);
    return root;
}

}  // namespace

void register_share_popup_template() {
    register_prefab(game::social_share_GUI::kTemplatePath, build_share_popup);
}

}  // namespace content
