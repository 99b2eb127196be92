/*
 * Builds the race result screen as one prefab that carries the win and the failure look in the
 * same tree. The two outcome groups hold the backgrounds and ribbons, while titles, stars,
 * distance card, boosts, chests and button rows hang on the root and serve both. Many of these
 * parts share a place, so they are alternatives and not a finished layout. Small helpers draw the
 * star, chests, glows and ribbons; the main builder puts them together back to front and finally
 * hands the parts to game::game_over_GUI through its fields.
 */
#include "content/race/GameOverContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/common/IconArt.h"
#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/flow/BadgeContent.h"
#include "content/ui/RewardKit.h"
#include "content/ui/ShopContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/game_over_GUI.h"
#include "game/rewards/TimerButton.h"
#include "game/services/ShareScreenshot.h"
#include "game/ui/stars_3.h"

namespace content {

namespace {

using namespace ui::builder_names;

// Fully transparent, yet used on images that take clicks: they give an object a hit area without
// showing anything.
const Color kClear{0, 0, 0, 0};
// The alpha of 238 out of 255 is about 93 percent, so a trace of the race stays visible behind
// either background.
const Color kWinBg = Color::rgb(10, 26, 46, 238);
const Color kFailBg = Color::rgb(44, 12, 18, 238);
const Color kPanelEdge = Color::rgb(255, 255, 255, 22);
const Color kGoldDark = Color::rgb(150, 88, 10);
const Color kRedDark = Color::rgb(120, 26, 30);

// The result screen's buttons stand on a darker lip and shrink while held.
ui::ButtonStyle raised(Color face, int font) {
    // The style fields not named here keep the defaults of ButtonStyle.
    return {.face = face, .font = font, .press = ui::Press::Shrink, .raised = true};
}

// ---- pictures ----

// A gold star with a dark rim, shaded from a light top to a deeper bottom. The star widget tints it white
// (lit) or grey (not reached).
std::shared_ptr<engine::ImageData> star_sprite() {
    // The picture is painted on the first call and kept for the rest of the program. Each popup
    // uses it six times, for three stars and their three shadows, so all of them share one image
    // and must not change it for themselves.
    static std::shared_ptr<engine::ImageData> made;
    if (made) return made;
    const int n = 128;
    // The centre is (64, 68), four rows below the middle of the canvas, so the outer radius of 62
    // reaches up to row 6.
    const Vec2 c{n / 2.f, n / 2.f + 4};
    engine::PictureCanvas canvas(n, n);
    engine::Painter& p = canvas.painter();
    // The larger, darker star goes down first. The fill with radius 50 then covers its middle, and
    // what stays uncovered is the rim.
    p.fill_polygon(icon::star_points(c, 62, 30), Color::rgb(176, 96, 12));
    // The fill a row at a time, each in the shade of its middle.
    const auto fill = icon::star_points(c, 50, 24);
    for (int y = 0; y < n; ++y) {
        // The half row samples the middle: y = 64 gives t = 64.5 / 128, about 0.504, and so a
        // green of about 197 and a blue of about 65 out of 255. Red stays full, which moves the
        // shade from pale gold to orange.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
        const Rect row{0, static_cast<float>(y), static_cast<float>(n), 1};
        // The whole polygon is filled on each pass and the clip lets one row of it through. The
        // outline therefore stays the same while the colour changes, but the clip has to be set
        // before the fill.
        p.set_clip(&row);
        p.fill_polygon(fill, Color{1, (232 - 70 * t) / 255, (120 - 110 * t) / 255, 1});
    }
    return made = canvas.image();
}

// A chest: a transparent hit area with a button, the lid, the box, two bands and a lock.
GameObject* build_chest(GameObject* parent, const std::string& name, Color wood, Color band, Color lock) {
    GameObject* chest = placed(name, parent, kCentre, {200, 150}, {0, 28});
    add_image(chest, kClear, Image::Shape::Rect, true);
    auto* button = chest->add_component<engine::Button>();
    // The button's own image is transparent, so a colour change on it would not be seen; the press
    // is shown by scale instead.
    button->set_transition(engine::Selectable::Transition::Scale);
    // Both shades derive from the wood colour, so a chest needs one wood value. A red of 176
    // becomes about 109 in the dark parts and 208 in the light ones; the cap at 1 matters for
    // channels above about 216.
    const Color dark{wood.r * 0.62f, wood.g * 0.62f, wood.b * 0.62f, 1};
    const Color light{std::min(1.f, wood.r * 1.18f), std::min(1.f, wood.g * 1.18f),
                      std::min(1.f, wood.b * 1.18f), 1};
    shape("shadow", chest, {190, 24}, {0, -66}, Color{0, 0, 0, 0.35f}, Image::Shape::Circle);
    shape("box", chest, {176, 84}, {0, -20}, wood, Image::Shape::RoundedRect, 10);
    shape("box_plank", chest, {176, 6}, {0, -34}, dark);
    shape("lid", chest, {188, 58}, {0, 38}, light, Image::Shape::RoundedRect, 18);
    shape("lid_plank", chest, {188, 6}, {0, 44}, dark);
    // The rim hides the seam of box and lid. The lid's lower edge is at 38 - 29 = 9, and the rim
    // covers 6 to 18, so it has to come after both.
    shape("rim", chest, {188, 12}, {0, 12}, dark, Image::Shape::RoundedRect, 4);
    // The bands run from -70 to 70, past the box's bottom at -62 and the lid's top at 67, which
    // makes them look wrapped around the chest. The lock follows so that it lies over the
    // woodwork.
    shape("band_left", chest, {20, 140}, {-58, 0}, band, Image::Shape::RoundedRect, 4);
    shape("band_right", chest, {20, 140}, {58, 0}, band, Image::Shape::RoundedRect, 4);
    shape("lock", chest, {38, 44}, {0, 6}, lock, Image::Shape::RoundedRect, 8);
    shape("keyhole", chest, {10, 10}, {0, 10}, Color::rgb(40, 24, 10), Image::Shape::Circle);
    shape("keyhole_slot", chest, {4, 12}, {0, 2}, Color::rgb(40, 24, 10));
    return chest;
}

// Rays of light behind the stars (three stars) or a soft halo (two stars).
GameObject* build_sunburst(GameObject* parent) {
    GameObject* rays = placed("effect_3_stars", parent, kCentre, {340, 340}, {0, 190});
    // Each bar passes through the centre and shows as two opposite rays, so 12 bars at steps of 15
    // degrees give 24 rays. The last one stands at 165 degrees; one more at 180 would cover the
    // first.
    for (int i = 0; i < 12; ++i) {
        Image* ray =
            shape("ray_" + std::to_string(i + 1), rays, {22, 340}, {0, 0}, Color{1.f, 0.85f, 0.3f, 0.10f});
        ray->transform()->set_local_rotation(static_cast<float>(i) * 15.f);
    }
    shape("halo", rays, {260, 260}, {0, 0}, Color{1.f, 0.85f, 0.35f, 0.16f}, Image::Shape::Circle);
    return rays;
}

GameObject* build_halo(GameObject* parent) {
    // Same box and centre as the three-star rays, and the same centre as the star group, so either
    // effect fits behind the stars without being moved.
    GameObject* halo = placed("effect_2_stars", parent, kCentre, {340, 340}, {0, 190});
    shape("outer", halo, {340, 200}, {0, 0}, Color{0.85f, 0.9f, 1.f, 0.08f}, Image::Shape::Circle);
    shape("inner", halo, {250, 150}, {0, 0}, Color{0.95f, 0.9f, 0.6f, 0.12f}, Image::Shape::Circle);
    return halo;
}

// The ribbon behind the title of one outcome.
void build_ribbon(GameObject* parent, Color face, Color tails) {
    GameObject* ribbon = placed("ribbon", parent, kCentre, {700, 92}, {0, 300});
    // The tails come before the face, which covers their inner ends. Each spans 275 to 385 from
    // the centre and the face ends at 310, so 75 units stay visible on either side.
    shape("tail_left", ribbon, {110, 64}, {-330, -14}, tails, Image::Shape::RoundedRect, 10);
    shape("tail_right", ribbon, {110, 64}, {330, -14}, tails, Image::Shape::RoundedRect, 10);
    shape("face", ribbon, {620, 84}, {0, 0}, face, Image::Shape::RoundedRect, 20);
    shape("shine", ribbon, {590, 26}, {0, 20}, Color{1, 1, 1, 0.14f}, Image::Shape::RoundedRect, 12);
}

GameObject* build_game_over_popup() {
    // Both outcomes and the share mode are built in full. This function itself switches off just
    // the gold shortage notice, so the choice of what to show belongs to the running screen.
    GameObject* root = ui_object("game_over_GUI_popup", nullptr);
    rect(root)->stretch();
    // The screen's component first: it takes the run's counters when it starts, before the boost
    // buttons below read the experience figure.
    auto* screen = root->add_component<game::game_over_GUI>();
    add_image(root, kClear, Image::Shape::Rect, true);  // takes the clicks meant for the race controls

    // ---- the two outcomes ----
    GameObject* win = ui_object("WIN_GROUP", root);
    // The group holds what is particular to a win: background, glow and ribbon. It is built before
    // the shared parts so that it lies behind them; the failure group below follows the same
    // pattern.
    rect(win)->stretch();
    GameObject* bg_win = ui_object("BgWin", win);
    rect(bg_win)->stretch();
    add_image(bg_win, kWinBg, Image::Shape::Rect, true);
    shape("glow", bg_win, {900, 440}, {0, 130}, Color{0.3f, 0.55f, 0.9f, 0.07f}, Image::Shape::Circle);
    build_ribbon(win, Color::rgb(226, 160, 24), kGoldDark);

    GameObject* failed = ui_object("FAILED_GROUP", root);
    rect(failed)->stretch();
    GameObject* bg_failed = ui_object("BgFailed", failed);
    rect(bg_failed)->stretch();
    add_image(bg_failed, kFailBg, Image::Shape::Rect, true);
    shape("glow", bg_failed, {900, 440}, {0, 130}, Color{0.9f, 0.3f, 0.3f, 0.06f}, Image::Shape::Circle);
    build_ribbon(failed, kRed, kRedDark);

    // The two titles lie on top of each other, 3 units above the ribbon's centre at 300. They are
    // children of the root and not of the outcome groups, so hiding a group does not hide its
    // title.
    Text* win_title = label("message_win_txt", root, {600, 84}, {0, 303}, "GREAT!", 52, Color::white());
    win_title->add_outline(kGoldDark, {2, -2});
    Text* failed_title =
        label("message_failed_txt", root, {600, 84}, {0, 303}, "DRIVER DOWN", 46, Color::white());
    failed_title->add_outline(kRedDark, {2, -2});

    // ---- stars ----
    GameObject* halo = build_halo(root);
    GameObject* rays = build_sunburst(root);
    GameObject* stars_shadow = placed("stars_shadow", root, kCentre, {420, 140}, {4, 184});
    GameObject* stars = placed("stars", root, kCentre, {420, 140}, {0, 190});
    // The middle star is larger and stands 22 units higher than its neighbours. Stars and shadows
    // read the same tables; the shadow group is shifted as a whole, 4 right and 6 down, and was
    // created first so that it lies behind.
    const float star_x[3] = {-128, 0, 128};
    const float star_y[3] = {-10, 12, -10};
    const float star_size[3] = {104, 132, 104};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "star_" + std::to_string(i + 1);
        Image* s = shape(n, stars, {star_size[i], star_size[i]}, {star_x[i], star_y[i]}, Color::white());
        s->set_sprite(star_sprite());
        // Black at 35 percent turns the shared gold picture into a dark silhouette, so the shadow
        // needs no picture of its own.
        Image* sh = shape(n, stars_shadow, {star_size[i], star_size[i]}, {star_x[i], star_y[i]},
                          Color{0, 0, 0, 0.35f});
        sh->set_sprite(star_sprite());
    }
    // The widget goes on the lit group after its three stars exist; the shadow group gets none.
    auto* stars_widget = stars->add_component<game::stars_3>();

    // ---- distance card with the run's counters ----
    GameObject* card = placed("result_panel", root, kCentre, {560, 214}, {0, 26});
    // The card is 8 units larger than its face in both directions, which leaves an edge of 4 all
    // round. The corner radii, 26 and 22, differ by the same 4, so the edge keeps its width around
    // the corners.
    add_image(card, kPanelEdge, Image::Shape::RoundedRect)->set_corner_radius(26);
    shape("face", card, {552, 206}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 22);
    label("distance_title", card, {400, 28}, {0, 80}, "DISTANCE", 20, kTextDim);
    Text* distance = label("distance_txt", card, {400, 60}, {0, 44}, "0m", 52, Color::white());
    Text* record = label("record_txt", card, {400, 34}, {0, 4}, "\xE2\x98\x85 NEW RECORD! \xE2\x98\x85", 26,
                         Color::rgb(255, 176, 40));
    record->add_outline(Color::rgb(90, 40, 0), {1, -1});
    shape("separator", card, {500, 2}, {0, -20}, Color{1, 1, 1, 0.10f});
    RunCounters counters = build_run_counters(card->transform());
    // The counters are moved under the separator: 56 high around -58, they span -86 to -30,
    // between the line at -20 and the face's lower end at -103.
    rect(counters.root)->place({0.5f, 0.5f}, {400, 56}, {0, -58});

    // ---- double-coins video (left) and experience boosts (right) ----
    GameObject* free_coins = placed("free_coins_btn", root, kCentre, {220, 150}, {-440, 26});
    // This button is put together by hand because it carries a disc, a caption and an amount. The
    // lip takes the clicks; the face is 6 shorter and raised by 3, so their tops meet and 6 units
    // of lip show below.
    Image* free_lip = add_image(free_coins, Color::rgb(34, 110, 50), Image::Shape::RoundedRect, true);
    free_lip->set_corner_radius(22);
    Image* free_face = shape("face", free_coins, {220, 144}, {0, 3}, kGreen, Image::Shape::RoundedRect, 22);
    shape("play_disc", free_coins, {52, 52}, {0, 38}, Color::white(), Image::Shape::Circle);
    label("play_icon", free_coins, {52, 52}, {3, 38}, "\xE2\x96\xB6", 26, kGreen);  // U+25B6 play sign
    label("caption", free_coins, {200, 26}, {0, -2}, "x2 COINS", 20, Color::white());
    Text* free_amount = label("Text", free_coins, {200, 44}, {0, -38}, "+0", 34, Color::white());
    free_amount->add_outline(Color::rgb(20, 80, 30), {1, -1});
    auto* free_button = free_coins->add_component<engine::Button>();
    free_button->set_transition(engine::Selectable::Transition::Scale);
    free_button->set_target_graphic(free_face);

    GameObject* boosts = placed("x2Exp", root, kCentre, {220, 200}, {440, 26});
    boosts->add_component<game::TimerButton>();  // the standing doubling of every result
    auto* ads_boost =
        ui::button("x2ExpAds", boosts, {220, 88}, {0, 50}, "x2 EXP FOR\n10 MIN", raised(ui::kPurple, 22));
    // The label is not stored in a field here, so its object name is what identifies it within the
    // button. Keep the name "Text" on both boosts when changing them.
    ui::button_label(ads_boost)->game_object()->set_name("Text");
    auto* gold_boost =
        ui::button("x2ExpGold", boosts, {220, 88}, {0, -50}, "x2 EXP FOR\n24 HOURS", raised(kOrange, 22));
    ui::button_label(gold_boost)->game_object()->set_name("Text");
    // Its price, on the lower right corner like the factor on the video boost's upper one.
    GameObject* price = placed("price", gold_boost->game_object(), kCentre, {84, 38}, {96, -42});
    add_image(price, Color::rgb(40, 30, 20), Image::Shape::RoundedRect, true)->set_corner_radius(19);
    // The figure comes from the constant, so label and price cannot drift apart. The cast prints a
    // whole number and would drop a fraction.
    label("price_txt", price, {40, 34}, {-14, 0},
          std::to_string(static_cast<int>(game::TimerButton::kGoldPrice)), 22, kGold);
    nugget_picture(price->transform(), "gold_icon", 26, {20, 0});
    GameObject* short_gold = label("short_gold_txt", gold_boost->game_object(), {260, 28}, {0, -64},
                                   "NOT ENOUGH GOLD", 18, Color::rgb(255, 96, 80))
                                 ->game_object();
    // The notice starts hidden. Its upper edge is at -64 + 14 = -50, 6 units under the button's
    // lower edge at -44.
    short_gold->set_active(false);
    // The factor sits on the video boost's corner, clear of its label's first line.
    shape("factor_badge", boosts, {52, 52}, {114, 98}, kRed, Image::Shape::Circle);
    Text* factor = label("exp_factor_txt", boosts, {52, 52}, {114, 98}, "2x", 20, Color::white());
    // The factor text is a child of the group and not of the button, so the video boost's
    // component is handed a pointer to it. The components on the group and on the gold boost get
    // none.
    ads_boost->game_object()->add_component<game::TimerButton>()->expTxt = factor;
    gold_boost->game_object()->add_component<game::TimerButton>();

    // ---- chest ----
    GameObject* chest_group = placed("chest_group", root, kCentre, {320, 260}, {0, -200});
    GameObject* chest_win = build_chest(chest_group, "chest_img_win", Color::rgb(176, 96, 36), kGold, kGold);
    // The sparkles are children of the winning chest, so they appear and disappear with it. The
    // failure chest stands at the same place without them.
    const Vec2 sparkles[3] = {{-104, 58}, {96, 70}, {112, -14}};
    for (int i = 0; i < 3; ++i)  // U+2726 four-pointed star
        label("sparkle_" + std::to_string(i + 1), chest_win, {40, 40}, sparkles[i], "\xE2\x9C\xA6",
              i == 1 ? 30 : 24, Color::rgb(255, 236, 150), false);
    GameObject* chest_failed = build_chest(chest_group, "chest_img_failed", Color::rgb(118, 80, 50),
                                           Color::rgb(150, 156, 166), Color::rgb(186, 190, 198));
    auto* open_chest =
        ui::button("open_chest_btn", chest_group, {220, 62}, {0, -100}, "OPEN", raised(kGreen, 30));
    // The OK button below takes Return as well, so showing both at once would put one key on two
    // actions.
    open_chest->add_shortcut(engine::Key::Return);

    // ---- the button rows ----
    GameObject* row = placed("button_container", root, kCentre, {560, 96}, {0, -250});
    auto* home = ui::button("home_btn", row, {220, 84}, {-125, 0}, "\xE2\x8C\x82 HOME",
                            raised(ui::kBlue, 32));  // U+2302
    // Something in the garage to upgrade with the coins in hand: the way home is marked.
    add_toggled_badge(home->game_object(), game::badge_type::GARAGE_LEVEL_UPGRADE);
    // AGAIN and NEXT have the same position and size, so at most one of them should be visible
    // beside HOME.
    auto* replay = ui::button("replay_btn", row, {220, 84}, {125, 0}, "AGAIN", raised(kOrange, 32));
    auto* next = ui::button("next_btn", row, {220, 84}, {125, 0}, "NEXT \xE2\x96\xB6", raised(kGreen, 32));
    // This container has the same centre as the row above, and the chest group reaches into that
    // space too, from -330 to -70. They are meant to replace one another, not to stand together.
    GameObject* column = placed("button_container_vert", root, kCentre, {260, 96}, {0, -250});
    auto* ok = ui::button("ok_btn", column, {240, 84}, {0, 0}, "OK", raised(kGreen, 34));
    ok->add_shortcut(engine::Key::Return);
    home->add_shortcut(engine::Key::Escape);  // the way out of the result, as the back key

    auto* share = ui::button("share_btn", root, {150, 58}, {-28, -28}, "SHARE", raised(ui::kBlue, 24));
    // The button call takes no anchor, so this second placement pins the button's upper right
    // corner 28 units in from the screen's corner.
    rect(share->game_object())->place({1, 1}, {150, 58}, {-28, -28}, {1, 1});

    // ---- share mode: a search bar instead of the buttons, and a close mark ----
    GameObject* search = placed("SearchBox", root, kCentre, {600, 76}, {0, -250});
    add_image(search, Color::white(), Image::Shape::RoundedRect)->set_corner_radius(38);
    // Ring and slanted bar form a magnifying glass. The bar's centre is about 21 units from the
    // ring's; half its length reaches back to about 13, inside the outer radius of 15, so the two
    // touch.
    Image* lens = shape("lens", search, {30, 30}, {-250, 5}, Color::rgb(90, 96, 110), Image::Shape::Ring);
    lens->set_ring_thickness(4);
    shape("handle", search, {5, 16}, {-236, -11}, Color::rgb(90, 96, 110))
        ->transform()
        ->set_local_rotation(45);
    // Clearing the effects leaves plain dark letters on the white bar.
    label("query", search, {360, 44}, {-40, 0}, "Bracken Rush", 30, Color::rgb(60, 64, 76), true,
          TextAnchor::MiddleLeft)
        ->clear_effects();
    shape("get", search, {120, 52}, {228, 0}, kGreen, Image::Shape::RoundedRect, 26);
    label("get_txt", search, {120, 52}, {228, 0}, "PLAY", 24, Color::white());
    GameObject* close = placed("close_btn", root, {0, 1}, {58, 58}, {28, -28}, {0, 1});
    add_image(close, Color{0, 0, 0, 0.45f}, Image::Shape::Circle);
    label("x", close, {58, 58}, {0, 0}, "\xE2\x9C\x96", 26, Color::white());  // U+2716 heavy cross

    auto* sharer = root->add_component<game::ShareScreenshot>();

    // The component was added before these objects existed, so its references are filled in now
    // that the tree is complete. A part added for the screen to control needs its own assignment
    // here.
    screen->WIN_GROUP = win;
    screen->FAILED_GROUP = failed;
    screen->chest_group = chest_group;
    screen->button_container = row;
    screen->button_container_vert = column;
    screen->exp_txt = counters.exp_txt;
    screen->soft_txt = counters.coin_txt;
    screen->message_failed_txt = failed_title;
    screen->message_win_txt = win_title;
    screen->replay_btn_txt = ui::button_label(replay);
    screen->distance_txt = distance;
    screen->record_txt = record;
    screen->home_btn = home;
    screen->replay_btn = replay;
    screen->ok_btn = ok;
    screen->next_btn = next;
    screen->share_btn = share;
    screen->open_chest_btn = open_chest;
    screen->free_coins_btn = free_button;
    screen->stars_3_ = stars_widget;
    screen->chest_img_failed = chest_failed;
    screen->chest_img_win = chest_win;
    // chest_img begins as a second reference to the winning chest, not as a third chest.
    screen->chest_img = chest_win;
    screen->coin_icon = counters.icon_coin;
    screen->exp_icon = counters.icon_exp;
    screen->effect_2_stars = halo;
    screen->effect_3_stars = rays;
    screen->shareScreenshot = sharer;
    screen->BgWin = bg_win;
    screen->BgFailed = bg_failed;
    screen->SearchBox = search;
    screen->close_btn = close;
    return root;
}

}  // namespace

void register_game_over_template() {
    // A repeated call returns at once, so the builder is registered a single time however many
    // callers ask for it.
    static bool done = false;
    if (done) return;
    done = true;
    register_prefab(game::game_over_GUI::kTemplatePath, build_game_over_popup);
}

}  // namespace content
