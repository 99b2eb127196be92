/*
 * Builds the shop's interface in code: the home screen's money bar, the two-tab shop panel and a
 * small coin and exp bar for a run. Helpers place single images, texts and icons; make_counter and
 * make_row join them into a pill or an offer row. The results are handed on by pointer, stored in
 * a game::shop_GUI or returned in a RunCounters. The money bar has to come first, since it creates
 * the shop_GUI component that build_shop_panel fills. No click is wired here.
 */
#include "content/ui/ShopContent.h"

#include <string>

#include "content/common/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/shop_GUI.h"

namespace content {

using namespace ui::builder_names;

namespace {

// Shop labels: one line, with the standard shadow.
const ui::TextLook kShopText{false};

// Of the images made through this helper, only the shop's backdrop and window are not taken out of
// raycasts afterwards; the others are decoration and must not take a click.
Image* make_image(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Color color,
                  Image::Shape shape = Image::Shape::RoundedRect) {
    return ui::add_image(ui::placed(name, parent, anchor, size, pos), color, shape, true);
}

// Each text starts in kTextLight on one line; a caller that needs another colour or wrapping sets
// it on the returned text.
Text* make_text(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                const std::string& text, int font_size, TextAnchor align = TextAnchor::MiddleCenter,
                bool bold = true) {
    return ui::add_text(ui::placed(name, parent, anchor, size, pos), text, font_size, ui::kTextLight, bold,
                        align, kShopText);
}

// The kit's coin, in the shape of the counters' icon makers.
GameObject* make_coin_icon(Transform* parent, const std::string& name, Vec2 anchor, float size, Vec2 pos) {
    return ui::coin(name, parent, anchor, size, pos);
}

// Gold: a faceted nugget, drawn as a bright rounded square turned by 45 degrees on a darker one.
GameObject* make_gold_icon(Transform* parent, const std::string& name, Vec2 anchor, float size, Vec2 pos) {
    Image* back = make_image(parent, name, anchor, {size * 0.8f, size * 0.8f}, pos, ui::kNuggetBack);
    back->set_corner_radius(size * 0.12f);
    back->set_raycast_target(false);
    // The face is a child of this square, so one rotation turns both. At size 58 the back is 46.4
    // wide and the face about 32.5.
    back->transform()->set_local_rotation(45);
    Image* face = make_image(back->transform(), "face", {0.5f, 0.5f}, {size * 0.56f, size * 0.56f}, {0, 0},
                             ui::kNuggetFace);
    face->set_corner_radius(size * 0.08f);
    face->set_raycast_target(false);
    return back->game_object();
}

// The label's font follows the size, cut to a whole number: 48 gives 20, 26 gives 10.
GameObject* make_exp_icon(Transform* parent, const std::string& name, Vec2 anchor, float size, Vec2 pos) {
    Image* disc = make_image(parent, name, anchor, {size, size}, pos, ui::kExp, Image::Shape::Circle);
    disc->set_raycast_target(false);
    make_text(disc->transform(), "label", {0.5f, 0.5f}, {size, size}, {0, 0}, "XP",
              static_cast<int>(size * 0.42f));
    return disc->game_object();
}

// One counter of the money bar: a dark pill, the icon on its left end and the value.
Text* make_counter(Transform* bar, const std::string& name, float x, GameObject** icon_out,
                   GameObject* (*icon_maker)(Transform*, const std::string&, Vec2, float, Vec2)) {
    Image* pill = make_image(bar, name, {0.5f, 0.5f}, {190, 44}, {x, 0}, ui::kInset);
    // Half the pill's height of 44, so its ends become full half circles.
    pill->set_corner_radius(22);
    pill->set_raycast_target(false);
    *icon_out = icon_maker(pill->transform(), "icon", {0, 0.5f}, 48, {22, 0});
    // Left-aligned, so a longer number grows away from the icon.
    return make_text(pill->transform(), "value", {0.5f, 0.5f}, {130, 40}, {18, 0}, "0", 24,
                     TextAnchor::MiddleLeft);
}

// A text glyph serves as the icon, so its size comes from the font (48 gives 43). The parameters
// match the other makers because make_counter calls them all through one function pointer.
GameObject* make_star_icon(Transform* parent, const std::string& name, Vec2 anchor, float size, Vec2 pos) {
    Text* t = make_text(parent, name, anchor, {size, size}, pos, "\u2605", static_cast<int>(size * 0.9f));
    t->set_color(ui::kNuggetFace);
    return t->game_object();
}

// A row of a shop tab: background, the pack's picture, the amount, a second line and the buy button.
game::shop_item make_row(Transform* page, const std::string& name, float y, bool gold_pack, bool free,
                         bool with_second, bool with_exp) {
    // Fields for parts this row lacks are not assigned: second_amount_txt without a second line,
    // exp_amount_txt without exp, buy_btn and price_tag on a free row. Code that reads a row must
    // allow for that.
    game::shop_item row;
    Image* bg = make_image(page, name, {0.5f, 1}, {820, 84}, {0, y}, ui::kInset);
    bg->set_corner_radius(14);
    bg->set_raycast_target(false);
    Transform* t = bg->transform();
    if (gold_pack)
        make_gold_icon(t, "pack_img", {0, 0.5f}, 58, {50, 0});
    else
        make_coin_icon(t, "pack_img", {0, 0.5f}, 58, {50, 0});
    // The amount moves up by 14 when a line stands under it, and is centred otherwise.
    row.amount_txt = make_text(t, "amount_txt", {0, 0.5f}, {300, 40},
                               {250, with_second || with_exp ? 14.f : 0.f}, "0", 30, TextAnchor::MiddleLeft);
    if (with_second) {
        GameObject* plus = make_coin_icon(t, "second_icon", {0, 0.5f}, 26, {114, -20});
        (void)plus;
        row.second_amount_txt = make_text(t, "second_amount_txt", {0, 0.5f}, {200, 30}, {232, -20}, "0", 20,
                                          TextAnchor::MiddleLeft);
    }
    if (with_exp) {
        // Exp takes the left place of the second line when that is free and stands right of the
        // second amount otherwise: icon at 114 or 400, text at 210 or 496.
        const float x = with_second ? 400.f : 114.f;
        make_exp_icon(t, "exp_icon", {0, 0.5f}, 26, {x, -20});
        row.exp_amount_txt = make_text(t, "exp_amount_txt", {0, 0.5f}, {160, 30}, {x + 96, -20}, "+0", 20,
                                       TextAnchor::MiddleLeft);
    }
    if (free) {
        // The free rows pay through a rewarded video; the home screen wires this button.
        // Green as every other way to get money here; the play sign says a video pays it.
        ui::button("free_btn", t, {200, 60}, {-116, 0}, "\xE2\x96\xB6 FREE",
                   {.face = ui::kGreen, .font = 26, .anchor = {1, 0.5f}});
    } else {
        row.buy_btn = ui::button("buy_btn", t, {200, 60}, {-116, 0}, "0",
                                 {.face = ui::kGreen, .font = 26, .anchor = {1, 0.5f}});
        Text* price = ui::button_label(row.buy_btn.get());
        // The label shifts 16 to the right to leave room for the nugget at the button's left end,
        // which marks the price as gold.
        price->rect_transform()->place({0.5f, 0.5f}, {120, 50}, {16, 0});
        row.price_tag = price;
        make_gold_icon(row.buy_btn->transform(), "price_icon", {0, 0.5f}, 34, {34, 0});
    }
    return row;
}

}  // namespace

// The pills are 190 wide and placed 215 apart, which leaves 25 between neighbours; the four span
// 835 of the bar's 860.
game::shop_GUI* build_money_counters(Transform* parent) {
    GameObject* bar = ui::placed("shop_GUI", parent, {0.5f, 1}, {860, 56}, {0, -36});
    auto* shop = bar->add_component<game::shop_GUI>();
    Transform* t = bar->transform();
    // Each make_counter call overwrites this pointer, so it must be copied into the shop before
    // the next counter is made.
    GameObject* icon = nullptr;
    shop->gold_txt = make_counter(t, "gold", -325, &icon, make_gold_icon);
    shop->icon_gold = icon;
    shop->coin_txt = make_counter(t, "coin", -110, &icon, make_coin_icon);
    shop->icon_coin = icon;
    shop->exp_txt = make_counter(t, "exp", 105, &icon, make_exp_icon);
    shop->icon_exp = icon;
    // The stars' icon is not kept in the shop, but make_counter writes through its out parameter
    // unconditionally and needs a target.
    GameObject* star_icon = nullptr;
    shop->stars_txt = make_counter(t, "stars", 320, &star_icon, make_star_icon);
    return shop;
}

// Needs a live shop, and one call per shop: list_tabs is appended to, so a second call would add
// two more tabs while message_txt and the item fields move to the new panel.
GameObject* build_shop_panel(Transform* parent, game::shop_GUI* shop) {
    GameObject* panel = ui::placed("ShopPanel", parent, {0.5f, 0.5f}, {1280, 720}, {0, 0});
    panel->get_component<RectTransform>()->stretch();
    // A dim backdrop that also takes the clicks meant for what lies behind.
    make_image(panel->transform(), "backdrop", {0.5f, 0.5f}, {1280, 720}, {0, 0}, ui::kDim,
               Image::Shape::Rect)
        ->rect_transform()
        ->stretch();

    Image* window =
        make_image(panel->transform(), "window", {0.5f, 0.5f}, {900, 540}, {0, -20}, ui::kPopupFace);
    window->set_corner_radius(24);
    Transform* w = window->transform();
    make_text(w, "title_txt", {0.5f, 1}, {400, 50}, {0, -34}, "SHOP", 34);

    // A child of the window and not of a page, so a message does not vanish with a tab.
    Text* message = make_text(w, "message_txt", {0.5f, 0}, {820, 36}, {0, 28}, "", 20);
    shop->message_txt = message;

    const char* tab_names[2] = {"COINS", "GOLD"};
    const float tab_x[2] = {-110, 110};
    GameObject* pages[2] = {};
    for (int j = 0; j < 2; ++j) {
        GameObject* page = ui::placed(j == 0 ? "tab_coins" : "tab_gold", w, {0.5f, 0.5f}, {900, 540}, {0, 0});
        page->get_component<RectTransform>()->stretch();
        // The shown tab's own header, drawn where its header button sits while another tab is shown.
        Image* head =
            make_image(page->transform(), "header", {0.5f, 1}, {200, 52}, {tab_x[j], -96}, ui::kAccent);
        head->set_corner_radius(14);
        head->set_raycast_target(false);
        make_text(head->transform(), "label", {0.5f, 0.5f}, {200, 52}, {0, 0}, tab_names[j], 24);
        pages[j] = page;
    }
    // The header buttons also belong to the window, so hiding a page leaves them in place. Index 0
    // is coins and 1 is gold in pages, tab_names and list_tabs alike.
    for (int j = 0; j < 2; ++j) {
        engine::Button* btn =
            ui::button(j == 0 ? "tab_coins_btn" : "tab_gold_btn", w, {200, 52}, {tab_x[j], -96}, tab_names[j],
                       {.face = ui::kPlain, .font = 24, .anchor = {0.5f, 1}});
        shop->list_tabs.push_back({pages[j], btn});
    }

    Transform* coins = pages[0]->transform();
    // The flags are, in order, gold_pack, free, with_second and with_exp. Rows are 84 high and 92
    // apart, which leaves a gap of 8.
    shop->tab_1_item_1 = make_row(coins, "tab_1_item_1", -168, false, true, false, true);
    shop->tab_1_item_2 = make_row(coins, "tab_1_item_2", -260, false, false, false, false);
    shop->tab_1_item_3 = make_row(coins, "tab_1_item_3", -352, false, false, false, false);
    shop->tab_1_item_4 = make_row(coins, "tab_1_item_4", -444, false, false, false, false);
    Transform* gold = pages[1]->transform();
    shop->tab_2_item_1 = make_row(gold, "tab_2_item_1", -168, true, true, true, true);
    // The gold tab sells a single pack: below it, what gold is for, so the page does not stand empty.
    make_gold_icon(gold, "gold_art", {0.5f, 1}, 120, {0, -320});
    Text* uses =
        make_text(gold, "gold_uses_txt", {0.5f, 1}, {760, 80}, {0, -420},
                  "Gold opens new maps, keeps a run going after a crash and doubles your XP for a day.", 22);
    // kShopText keeps a text on one line; this sentence may run over several in its 760x80 box.
    uses->set_wrap(true);
    uses->set_color(ui::kTextDim);

    panel->set_active(false);
    return panel;
}

// Attaches no shop_GUI, unlike the money bar: the caller binds the returned pointers itself. Two
// pills of 190 at -100 and 100 leave 10 between them.
RunCounters build_run_counters(Transform* parent) {
    RunCounters out;
    out.root = ui::placed("money_counters", parent, {0.5f, 0.5f}, {400, 56}, {0, 0});
    Transform* t = out.root->transform();
    out.coin_txt = make_counter(t, "coin", -100, &out.icon_coin, make_coin_icon);
    out.exp_txt = make_counter(t, "exp", 100, &out.icon_exp, make_exp_icon);
    return out;
}

}  // namespace content
