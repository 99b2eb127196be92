/*
 * Builds the object trees behind the flying rewards, the reward receipt and the question popups,
 * and draws the currency pictures they share from plain shapes. register_reward_templates ties
 * each builder to the template path its game class names, so it has to run before those paths are
 * asked for. A builder starts from a root without a parent, hangs the visible parts under it and
 * returns it. The popup builders also add the game component and point its fields at the parts
 * just made, so a part must exist before it is wired. The picture functions share one signature,
 * which lets the same drawing serve as a particle's root or as an icon inside a popup.
 */
#include "content/ui/RewardContent.h"

#include <string>
#include <vector>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/rewards/GiftContent.h"
#include "content/ui/RewardKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/back_android.h"
#include "game/ui/draw_layer.h"
#include "game/ui/effect_coins_text.h"
#include "game/ui/effect_earning.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/receive_GUI_popup.h"

namespace content {

namespace {

using namespace ui::builder_names;

// Tints for the coin, nugget, exp and fuel pictures that come on top of the shared ui colours.
const Color kCoinShine = Color::rgb(255, 246, 200);
const Color kGoldShine = Color::rgb(255, 240, 170);
const Color kExpInner = Color::rgb(120, 190, 255);
const Color kFuelColor = Color::rgb(214, 48, 40);
const Color kFuelDark = Color::rgb(140, 26, 22);
const Color kFuelCap = Color::rgb(250, 204, 60);

// The reward screens' labels keep to one line.
const ui::TextLook kOneLine{false};

// Two discs and a caption, all scaled from size. The font size is cut down to a whole number: at
// 42 the inner disc is 31.08 wide and the caption gets int(16.8) = 16. The disc is the root, so
// moving or scaling it carries the rest along.
GameObject* exp_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    Image* disc = shape(name, parent, {size, size}, pos, ui::kExp, Image::Shape::Circle);
    Transform* t = disc->transform();
    shape("inner", t, {size * 0.74f, size * 0.74f}, {0, 0}, kExpInner, Image::Shape::Circle);
    label("label", t, {size, size}, {0, 0}, "XP", static_cast<int>(size * 0.4f), Color::white(), true,
          TextAnchor::MiddleCenter, kOneLine);
    return disc->game_object();
}

// A fuel can whose body is the root; size is its height, and its width is 0.78 of that. The other
// parts are placed from the body's centre in fractions of size, so the can keeps its shape at any
// size.
GameObject* fuel_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    Image* body =
        shape(name, parent, {size * 0.78f, size}, pos, kFuelColor, Image::Shape::RoundedRect, size * 0.12f);
    Transform* t = body->transform();
    // A y of size * 0.5 is the body's top edge, so the handle and the cap each stick out by half
    // their height. Sideways the handle covers -0.05 to 0.29 of size and the cap -0.33 to -0.15,
    // which keeps them apart.
    shape("handle", t, {size * 0.34f, size * 0.16f}, {size * 0.12f, size * 0.5f}, kFuelDark,
          Image::Shape::RoundedRect, size * 0.06f);
    shape("cap", t, {size * 0.18f, size * 0.2f}, {-size * 0.24f, size * 0.5f}, kFuelCap,
          Image::Shape::RoundedRect, size * 0.05f);
    // The two ridges are the same bar turned 45 degrees either way, which makes the cross on the
    // can's front.
    shape("ridge", t, {size * 0.5f, size * 0.08f}, {0, 0}, kFuelDark, Image::Shape::RoundedRect, size * 0.04f)
        ->transform()
        ->set_local_rotation(45);
    shape("ridge2", t, {size * 0.5f, size * 0.08f}, {0, 0}, kFuelDark, Image::Shape::RoundedRect,
          size * 0.04f)
        ->transform()
        ->set_local_rotation(-45);
    return body->game_object();
}

// ---- the flying-reward templates ----

GameObject* build_container() {
    GameObject* root = ui_object("effect_container(0)", nullptr);
    rect(root)->stretch();
    // The container sorts above the popups; each reward then takes the layer of where it starts from.
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(game::draw_layer::POPUP_REWARDS);
    return root;
}

GameObject* build_coins_text() {
    GameObject* root = placed("text(0)", nullptr, kCentre, {300, 60}, {0, 0});
    Text* t = add_text(root, "+0", 38, ui::kCoinFace, true, TextAnchor::MiddleCenter, kOneLine);
    // Drops the effects the label already has, so that only the outline and shadow added next
    // remain.
    t->clear_effects();
    t->add_outline(Color::rgb(110, 66, 0), {2, -2});
    t->add_shadow(ui::kTextShadow, {3, -3});
    root->add_component<game::effect_coins_text>();
    return root;
}

using PictureMaker = GameObject* (*)(Transform*, const std::string&, float, Vec2);

// The picture is made without a parent and the effect component goes straight onto it, so whatever
// moves the particle moves the whole drawing. The type stored here has to match the picture passed
// in, as nothing else ties the two together.
GameObject* build_particle(game::earning_type type, PictureMaker picture, float size) {
    // The particle's root is its picture; the pool renames it after its type and use count.
    GameObject* root = picture(nullptr, game::earning_type_name(type), size, {0, 0});
    auto* effect = root->add_component<game::effect_earning>();
    effect->type = type;
    return root;
}

// ---- the reward receipt ----

GameObject* build_receive_gui() {
    // Builds one receipt that serves every kind of reward: all pack pictures, amount rows and both
    // sets of buttons are made up front, and the component gets handles to switch them. Measured
    // from the panel's centre, the title covers 168 to 224, the message 124 to 168, the pictures
    // -23 to 127, the rows -87 to -29 and the buttons -205 to -127. A taller part therefore means
    // moving its neighbours.
    GameObject* root = ui_object("receive_GUI", nullptr);
    rect(root)->stretch();
    add_image(root, kDim, Image::Shape::Rect, true);  // takes the clicks meant for what lies below

    GameObject* panel = placed("panel", root->transform(), kCentre, {680, 480}, {0, -10});
    Image* edge = add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect);
    edge->set_corner_radius(28);
    Transform* p = panel->transform();
    // The face is 8 smaller than the panel each way, which leaves a border of 4 in the edge colour
    // all round.
    shape("face", p, {672, 472}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 24);
    // A soft glow behind the pack pictures.
    shape("glow", p, {260, 170}, {0, 52}, Color::rgb(255, 214, 110, 34), Image::Shape::Circle);

    label("title", p, {600, 56}, {0, 196}, "REWARD", 42, ui::kTitle, true, TextAnchor::MiddleCenter,
          kOneLine);
    // Starts empty; the receipt reaches it through message_txt.
    Text* message = label("message_txt", p, {620, 44}, {0, 146}, "", 26, ui::kTextLight, false,
                          TextAnchor::MiddleCenter, kOneLine);

    // Pack pictures: one of each list shows at a time.
    GameObject* gold_pics = placed("gold_pictures", p, kCentre, {240, 150}, {0, 52});
    // Lies exactly over gold_pictures, sharing its centre and size.
    GameObject* coin_pics = placed("coin_pictures", p, kCentre, {240, 150}, {0, 52});
    std::vector<engine::Ref<GameObject>> gold_list;
    std::vector<engine::Ref<GameObject>> coin_list;
    {
        // Gold: one nugget, a small pile, a big pile.
        GameObject* g0 = placed("gold_0", gold_pics->transform(), kCentre, {150, 150}, {0, 0});
        nugget_picture(g0->transform(), "nugget", 110, {0, 0});
        GameObject* g1 = placed("gold_1", gold_pics->transform(), kCentre, {150, 150}, {0, 0});
        nugget_picture(g1->transform(), "n1", 74, {-34, -22});
        nugget_picture(g1->transform(), "n2", 74, {34, -22});
        nugget_picture(g1->transform(), "n3", 80, {0, 26});
        GameObject* g2 = placed("gold_2", gold_pics->transform(), kCentre, {150, 150}, {0, 0});
        const Vec2 pile[] = {{-50, -30}, {0, -34}, {50, -30}, {-25, 12}, {25, 12}, {0, 52}};
        // The bound must equal the number of positions in pile. The order runs from the bottom row
        // up, so the upper nuggets are drawn over the lower ones.
        for (int i = 0; i < 6; ++i) nugget_picture(g2->transform(), "n" + std::to_string(i), 62, pile[i]);
        gold_list = {g0, g1, g2};
    }
    {
        // Coins: one coin, a short stack, a tall stack, a heap.
        GameObject* c0 = placed("coin_0", coin_pics->transform(), kCentre, {150, 150}, {0, 0});
        coin_picture(c0->transform(), "coin", 110, {0, 0});
        GameObject* c1 = placed("coin_1", coin_pics->transform(), kCentre, {150, 150}, {0, 0});
        // Each coin moves 18 right and 16 up from the one before, centred on the middle coin:
        // (-18, -16), (0, 0), (18, 16).
        for (int i = 0; i < 3; ++i)
            coin_picture(c1->transform(), "c" + std::to_string(i), 84,
                         {static_cast<float>(i * 18 - 18), static_cast<float>(i * 16 - 16)});
        GameObject* c2 = placed("coin_2", coin_pics->transform(), kCentre, {150, 150}, {0, 0});
        // The remainder makes the stack zigzag: x goes -15, 15, -15, 15, -15 while y climbs from
        // -32 to 32 in steps of 16.
        for (int i = 0; i < 5; ++i)
            coin_picture(c2->transform(), "c" + std::to_string(i), 76,
                         {static_cast<float>((i % 2) * 30 - 15), static_cast<float>(i * 16 - 32)});
        GameObject* c3 = placed("coin_3", coin_pics->transform(), kCentre, {150, 150}, {0, 0});
        const Vec2 heap[] = {{-52, -34}, {0, -38}, {52, -34}, {-26, 6},
                             {26, 6},    {0, 46},  {-60, 20}, {60, 20}};
        // As with the gold pile, the bound must equal the number of positions in heap.
        for (int i = 0; i < 8; ++i) coin_picture(c3->transform(), "c" + std::to_string(i), 62, heap[i]);
        // The position in the list is the pack's size, smallest first, for the coins as for the
        // gold. Keep that order when adding a picture, since the receipt gets plain lists without
        // names.
        coin_list = {c0, c1, c2, c3};
    }
    // All pictures start hidden, so a fresh copy shows no pack until one is switched on.
    for (auto& g : gold_list) g->set_active(false);
    for (auto& c : coin_list) c->set_active(false);

    // Amount rows: laid out side by side by the receipt, only the rows with an amount shown.
    auto make_row = [&](const std::string& name, PictureMaker icon, GameObject** icon_out) {
        // Every row is made at the same spot, so rows shown together would cover one another until
        // the receipt spreads them out.
        GameObject* row = placed(name, p, kCentre, {200, 58}, {0, -58});
        Image* pill = add_image(row, ui::kInset, Image::Shape::RoundedRect);
        // Half the row's height of 58, which makes the ends fully round.
        pill->set_corner_radius(29);
        // Inside the 200 wide row the icon covers -95 to -45 and the amount -39 to 91, so a wider
        // icon would run into the number.
        GameObject* made = icon(row->transform(), "icon", 50, {-70, 0});
        if (icon_out) *icon_out = made;
        return label("amount_txt", row->transform(), {130, 50}, {26, 0}, "0", 30, ui::kTextLight, true,
                     TextAnchor::MiddleLeft, kOneLine);
    };
    // Only the exp row hands its icon back, because the receipt keeps a handle to that one; the
    // other two pass null and make_row skips the store.
    GameObject* exp_icon = nullptr;
    Text* gold_txt = make_row("gold_row", nugget_picture, nullptr);
    Text* coin_txt = make_row("coin_row", coin_picture, nullptr);
    Text* exp_txt = make_row("exp_row", exp_picture, &exp_icon);

    // Collect, for every receipt but the daily gift's.
    engine::Button* ok =
        ui::button("ok_btn", p, {270, 78}, {0, -166}, "COLLECT", {.face = ui::kGreen, .font = 32});

    // The daily gift's controls: double by video (first child) and collect.
    GameObject* daily = placed("buttonsForDaily", p, kCentre, {600, 80}, {0, -166});
    // Has to be made before collect, as the order of creation is what makes it the first child.
    engine::Button* x2 = ui::button("x2_video_btn", daily, {270, 78}, {142, 0}, "\xE2\x96\xB6  x2 REWARD",
                                    {.face = ui::kOrange, .font = 28});  // U+25B6 play sign
    engine::Button* collect =
        ui::button("collect_btn", daily, {240, 78}, {-146, 0}, "COLLECT", {.face = ui::kGreen});
    ok->add_shortcut(engine::Key::Return);
    collect->add_shortcut(engine::Key::Return);
    // This group sits at the same height as ok_btn, so only one of the two should be visible at a
    // time. The template starts with the plain button showing.
    daily->set_active(false);

    engine::Button* close_button = ui::close_button(p);

    auto* popup = root->add_component<game::receive_GUI_popup>();
    popup->panel = panel;
    popup->close_btn = close_button;
    popup->ok_btn = ok;
    popup->buttonsForDaily = daily;
    popup->gold_amount_txt = gold_txt;
    popup->coin_amount_txt = coin_txt;
    popup->exp_amount_txt = exp_txt;
    popup->message_txt = message;
    popup->exp_icon = exp_icon;
    // The lists hold handles to objects under the root, not the objects themselves; the pictures
    // belong to the tree.
    popup->list_gold_img = gold_list;
    popup->list_coin_shop_img = coin_list;

    // The handle is pointed at each copy's own receipt when the template is copied.
    engine::Ref<game::receive_GUI_popup> self(popup);
    // The listener keeps a handle instead of a raw pointer and looks it up at each click, so a
    // click after the receipt is gone does nothing.
    x2->on_click().add_listener([self] {
        if (auto* r = self.get()) r->showAds();
    });
    collect->on_click().add_listener([self] {
        if (auto* r = self.get()) r->get_things();
    });
    return root;
}

// ---- the question popups ----

engine::Button* add_decline(Transform* panel, const engine::Ref<game::ask_popup_v0_1>& self,
                            const std::string& label, Vec2 pos) {
    // In this function the parameter label hides the label builder of the same name, so a text
    // made here would need the qualified name. The click only closes the popup; nothing else is
    // reported to whoever asked.
    engine::Button* no = ui::button("no_btn", panel, {230, 74}, pos, label, {.face = ui::kPlain, .font = 28});
    no->on_click().add_listener([self] {
        if (auto* a = self.get()) a->close();
    });
    return no;
}

// The common base of a question popup: a full-screen dim that takes clicks, a bordered panel in
// the centre and the back key handling. The root comes back as the result and the panel through
// panel_out, which must not be null because it is written without a check.
GameObject* ask_shell(const std::string& name, GameObject** panel_out) {
    GameObject* root = ui_object(name, nullptr);
    rect(root)->stretch();
    add_image(root, kDim, Image::Shape::Rect, true);
    GameObject* panel = placed("panel", root->transform(), kCentre, {640, 390}, {0, 0});
    Image* edge = add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect);
    edge->set_corner_radius(28);
    shape("face", panel->transform(), {632, 382}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 24);
    root->add_component<game::back_android>();
    *panel_out = panel;
    return root;
}

// The map question shows the map's picture over its panel. The picture is the popup's own image (set on
// the root object by whoever asks), so the root is the picture's frame and sorts on its own above the
// rest of the popup: the dimmed backdrop, the panel and its controls are a child that sorts just under
// it. A root stretched over the screen would spread the picture under the backdrop, out of sight.
constexpr float kAskPictureY = 164;    // the picture's centre above the screen's centre
// Picture and panel overlap on purpose. The picture covers 80 to 248 above the screen's centre and
// the panel -240 to 160, so the lower 80 of the picture lie on the panel. The frame reaches down
// to 74, while the title's box ends at 66, only 8 below it; changing any of these sizes means
// checking that gap again.
constexpr Vec2 kAskPicture{308, 168};  // the map cards' picture shape
constexpr float kAskPanelY = -40;      // the panel's centre
constexpr Vec2 kAskPanel{640, 400};

GameObject* build_ask_popup() {
    // The root is only as large as the picture, so everything below is placed from the picture's
    // centre, not from the screen's.
    GameObject* root = placed("ask_popup", nullptr, kCentre, kAskPicture, {0, kAskPictureY});
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(game::draw_layer::SCENE_POPUPS);
    root->add_component<game::back_android>();

    // Everything under the picture, laid over the whole screen.
    GameObject* backdrop =
        placed("backdrop", root->transform(), kCentre,
               {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight}, {0, -kAskPictureY});
    // The backdrop takes the screen's reference size, since stretching it would only fill the
    // picture-sized root. Its offset of -164 undoes the root's 164, so children of the backdrop
    // can again be placed from the screen's centre.
    auto* under = backdrop->add_component<engine::Canvas>();
    under->set_override_sorting(true);
    under->set_sort_order(game::draw_layer::SCENE_POPUPS - 1);
    add_image(backdrop, kDim, Image::Shape::Rect, true);

    GameObject* panel = placed("panel", backdrop->transform(), kCentre, kAskPanel, {0, kAskPanelY});
    add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect)->set_corner_radius(28);
    Transform* p = panel->transform();
    shape("face", p, {kAskPanel.x - 8, kAskPanel.y - 8}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect,
          24);
    // The picture's frame, over the panel's top edge.
    Image* frame = shape("picture_frame", backdrop->transform(), {kAskPicture.x + 12, kAskPicture.y + 12},
                         {0, kAskPictureY}, ui::kPopupEdge, Image::Shape::RoundedRect, 10);
    // Frame, face and picture share one centre at 320 x 180, 312 x 172 and 308 x 168. That shows 4
    // of the edge colour and then 2 of the inset colour around the picture.
    shape("face", frame->transform(), {kAskPicture.x + 4, kAskPicture.y + 4}, {0, 0}, ui::kInset,
          Image::Shape::RoundedRect, 6);

    Text* title = label("title_txt", p, {580, 48}, {0, 82}, "UNLOCK", 36, ui::kTitle, true,
                        TextAnchor::MiddleCenter, kOneLine);

    // Layout 0: the question, then the price.
    GameObject* group0 = placed("texts_group0", p, kCentre, {600, 180}, {0, 0});
    Text* message = label("message_txt", group0->transform(), {560, 64}, {0, 36}, "", 28, ui::kTextLight,
                          false, TextAnchor::MiddleCenter, kOneLine);
    // Undoes the single line set by kOneLine, so that a longer question can wrap inside its box,
    // 64 high.
    message->set_wrap(true);
    GameObject* price_row0 = placed("price_row", group0->transform(), kCentre, {220, 64}, {0, -40});
    add_image(price_row0, ui::kInset, Image::Shape::RoundedRect)->set_corner_radius(32);
    nugget_picture(price_row0->transform(), "gold_icon", 50, {-66, 0});
    Text* price = label("price_txt", price_row0->transform(), {130, 56}, {24, 0}, "0", 36, ui::kNuggetFace,
                        true, TextAnchor::MiddleLeft, kOneLine);

    // Layout 1: the price first, then the question.
    GameObject* group1 = placed("texts_group1", p, kCentre, {600, 180}, {0, 0});
    GameObject* price_row1 = placed("price_row", group1->transform(), kCentre, {220, 64}, {0, 40});
    add_image(price_row1, ui::kInset, Image::Shape::RoundedRect)->set_corner_radius(32);
    nugget_picture(price_row1->transform(), "gold_icon", 50, {-66, 0});
    label("price_label", price_row1->transform(), {130, 56}, {24, 0}, "12", 36, ui::kNuggetFace, true,
          TextAnchor::MiddleLeft, kOneLine);
    // The mirror of layout 0: here the price covers 8 to 72 and the question -68 to -4. It is a
    // separate text object, so the popup holds a handle to each of the two messages.
    Text* message2 = label("message2_txt", group1->transform(), {560, 64}, {0, -36}, "", 28, ui::kTextLight,
                           false, TextAnchor::MiddleCenter, kOneLine);
    message2->set_wrap(true);
    group1->set_active(false);

    engine::Button* yes = ui::button("accept_btn", p, {230, 74}, {132, -130}, "YES", {.face = ui::kGreen});
    auto* ask = root->add_component<game::ask_popup_v0_1>();
    ask->panel = panel;
    ask->accept_btn = yes;
    ask->title_txt = title;
    ask->message_txt = message;
    ask->message2_txt = message2;
    ask->price_txt = price;
    ask->texts_group0 = group0;
    ask->texts_group1 = group1;
    // Comes after the component is added, because the decline button's listener needs a handle to
    // it. The two buttons are 230 wide with centres 264 apart, leaving a gap of 34.
    add_decline(p, engine::Ref<game::ask_popup_v0_1>(ask), "NO", {-132, -130});
    return root;
}

// Uses the same popup component as the map question but a simpler layout: no picture, price or
// second text group, and a reward line instead. The component fields for those parts are not set
// here, so code that handles both popups must allow for that.
GameObject* build_social_ask_popup() {
    GameObject* panel = nullptr;
    GameObject* root = ask_shell("social_ask_popup", &panel);
    // It is placed on the scene's canvas but asks on behalf of the settings popup, which sits on the popup
    // root (sort order 20): sorting on its own above that root keeps it visible and clickable. Rewards still
    // fly above it (30).
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_override_sorting(true);
    canvas->set_sort_order(game::draw_layer::POPUPS_ON_TOP);
    Transform* p = panel->transform();
    // The tasks' titles are long (the maker's name and the page): they wrap onto a second line.
    Text* title = label("title_txt", p, {580, 84}, {0, 134}, "", 32, ui::kTitle, true,
                        TextAnchor::MiddleCenter, kOneLine);
    title->set_wrap(true);
    Text* message = label("message_txt", p, {560, 84}, {0, 34}, "", 28, ui::kTextLight, false,
                          TextAnchor::MiddleCenter, kOneLine);
    message->set_wrap(true);
    Text* reward = label("reward_txt", p, {560, 56}, {0, -52}, "", 34, ui::kCoinFace, true,
                         TextAnchor::MiddleCenter, kOneLine);
    // Gives the reward line the same dark outline as the flying amount text, without any effect
    // the label came with.
    reward->clear_effects();
    reward->add_outline(Color::rgb(110, 66, 0), {2, -2});

    engine::Button* yes = ui::button("accept_btn", p, {230, 74}, {132, -140}, "OK", {.face = ui::kGreen});
    auto* ask = root->add_component<game::ask_popup_v0_1>();
    ask->panel = panel;
    ask->accept_btn = yes;
    ask->title_txt = title;
    ask->message_txt = message;
    ask->reward_txt = reward;
    add_decline(p, engine::Ref<game::ask_popup_v0_1>(ask), "LATER", {-132, -140});
    return root;
}

}  // namespace

// ---- pictures and buttons shared by the particles and the reward popups ----

GameObject* coin_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    // The outer ring is the root and size is its full diameter. At 110 the face is 83.6 wide,
    // which leaves a rim of 13.2 all round.
    Image* ring = shape(name, parent, {size, size}, pos, ui::kCoinRim, Image::Shape::Circle);
    Transform* t = ring->transform();
    shape("face", t, {size * 0.76f, size * 0.76f}, {0, 0}, ui::kCoinFace, Image::Shape::Circle);
    shape("shine", t, {size * 0.22f, size * 0.22f}, {-size * 0.16f, size * 0.16f}, kCoinShine,
          Image::Shape::Circle);
    return ring->game_object();
}

GameObject* nugget_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    // A side of 0.8 * size gives a diagonal of about 1.13 * size; the rounded corners cut that to
    // roughly 1.03, so the turned square ends up about size wide and high.
    Image* back = shape(name, parent, {size * 0.8f, size * 0.8f}, pos, ui::kNuggetBack,
                        Image::Shape::RoundedRect, size * 0.12f);
    // The root itself is turned, so its children turn with it and their offsets follow the turned
    // axes. The returned object keeps this rotation: setting its angle to 0 gives an upright
    // square, and a child added to it will be tilted.
    back->transform()->set_local_rotation(45);
    Transform* t = back->transform();
    shape("face", t, {size * 0.56f, size * 0.56f}, {0, 0}, ui::kNuggetFace, Image::Shape::RoundedRect,
          size * 0.08f);
    shape("shine", t, {size * 0.18f, size * 0.18f}, {-size * 0.12f, size * 0.12f}, kGoldShine,
          Image::Shape::RoundedRect, size * 0.04f);
    return back->game_object();
}

GameObject* gift_box_picture(Transform* parent, Vec2 pos, float size) {
    const Color red = Color::rgb(214, 58, 64), lid = Color::rgb(178, 40, 50);
    const Color ribbon = Color::rgb(255, 206, 64), bow = Color::rgb(224, 160, 30);
    GameObject* root = placed("gift_box", parent, kCentre, {size, size}, pos);
    Transform* t = root->transform();
    const float s = size;
    // The order of these parts sets what covers what. The bow comes first so that the lid hides
    // its lower edge, and the ribbon and knot come last to lie over box and lid.
    shape("bow_left", t, {s * 0.3f, s * 0.22f}, {-s * 0.14f, s * 0.36f}, bow, Image::Shape::Circle);
    shape("bow_right", t, {s * 0.3f, s * 0.22f}, {s * 0.14f, s * 0.36f}, bow, Image::Shape::Circle);
    // The box reaches up to 0.12 of size and the lid down to 0.08, so they overlap by 0.04 and no
    // gap shows between them. The ribbon starts at the box's bottom, -0.44, and ends at 0.32,
    // behind the knot.
    shape("box", t, {s * 0.78f, s * 0.56f}, {0, -s * 0.16f}, red, Image::Shape::RoundedRect, s * 0.06f);
    shape("lid", t, {s * 0.9f, s * 0.2f}, {0, s * 0.18f}, lid, Image::Shape::RoundedRect, s * 0.05f);
    shape("ribbon", t, {s * 0.14f, s * 0.76f}, {0, -s * 0.06f}, ribbon, Image::Shape::Rect);
    shape("knot", t, {s * 0.16f, s * 0.16f}, {0, s * 0.3f}, ribbon, Image::Shape::Circle);
    return root;
}

// The container and popup builders take no arguments and are registered directly. The particles
// share build_particle, so each gets a small lambda that fixes its type, picture and size. A new
// reward type needs an entry of its own here.
void register_reward_templates() {
    register_prefab(game::effect_earning_controller::kContainerTemplate, build_container);
    register_prefab(game::effect_earning_controller::kTextTemplate, build_coins_text);
    register_prefab(game::effect_earning::kCoinTemplate,
                    [] { return build_particle(game::earning_type::COIN, coin_picture, 44); });
    register_prefab(game::effect_earning::kGoldTemplate,
                    [] { return build_particle(game::earning_type::GOLD, nugget_picture, 46); });
    register_prefab(game::effect_earning::kExpTemplate,
                    [] { return build_particle(game::earning_type::EXP, exp_picture, 42); });
    register_prefab(game::effect_earning::kFuelTemplate,
                    [] { return build_particle(game::earning_type::FUEL, fuel_picture, 44); });
    register_prefab(game::receive_GUI_popup::kTemplatePath, build_receive_gui);
    register_prefab(game::ask_popup_v0_1::kTemplatePath, build_ask_popup);
    register_prefab(game::ask_popup_v0_1::kSocialTemplatePath, build_social_ask_popup);
    // The gift popup is built elsewhere but registered here, so one call covers all the reward
    // templates.
    register_gift_template();
}

// Gives other screens the nugget through RewardContent.h, so they need not include the popups' own
// kit. It is the same turned square, rotation included.
GameObject* gold_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    return nugget_picture(parent, name, size, pos);
}

// exp_picture is private to this source file, so this forwarder is how other screens reach the exp
// disc.
GameObject* exp_disc_picture(Transform* parent, const std::string& name, float size, Vec2 pos) {
    return exp_picture(parent, name, size, pos);
}

}  // namespace content
