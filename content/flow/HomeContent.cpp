#include "content/flow/HomeContent.h"

#include <string>

#include "content/common/LaterPictures.h"
#include "content/flow/BadgeContent.h"
#include "content/flow/FlowContent.h"
#include "content/flow/HomeArt.h"
#include "content/flow/HomeKit.h"
#include "content/flow/HomePanels.h"
#include "content/garage/GaragePanels.h"
#include "content/ui/ShopContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/version_txt_obj.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_GUI.h"
#include "game/flow/level_GUI.h"
#include "game/flow/tab_manager.h"
#include "game/flow/ui_helper.h"
#include "game/race/bonus_video_kind.h"
#include "game/ui/button_helper.h"
#include "game/ui/shop_GUI.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;
using game::back_target;
using game::HomeManager;
using home::button;
using home::line;

const Color kNitro = Color::rgb(70, 170, 250);

// Runs `op` on the home manager in charge when the control is used.
std::function<void()> on_home(void (*op)(HomeManager&)) {
    return [op] {
        if (HomeManager* hm = HomeManager::Instance()) op(*hm);
    };
}

// Runs a button handler of the home screen's helper when the control is used.
std::function<void()> on_helper(void (game::ui_helper::*op)()) {
    return [op] {
        if (game::ui_helper* ui = game::ui_helper::Instance()) (ui->*op)();
    };
}

// Both handlers, in order.
std::function<void()> both(std::function<void()> first, std::function<void()> then) {
    return [first = std::move(first), then = std::move(then)] {
        first();
        then();
    };
}

// The gift button: a wrapped box with a ribbon and a bow.
GameObject* gift_button(GameObject* top) {
    GameObject* g = ui::placed("gift_btn", top, {1, 1}, {64, 64}, {-118, -42});
    Image* box = ui::add_image(g, ui::kRed, Image::Shape::RoundedRect, true);
    box->set_corner_radius(12);
    ui::style_icon(box);
    auto* b = g->add_component<engine::Button>();
    b->set_transition(engine::Selectable::Transition::Scale);
    ui::shape("lid", g, {72, 18}, {0, 12}, Color::rgb(230, 84, 70), Image::Shape::RoundedRect, 6);
    ui::shape("ribbon_v", g, {12, 64}, {0, 0}, ui::kGold);
    ui::shape("ribbon_h", g, {72, 10}, {0, 12}, ui::kGold);
    ui::shape("bow_l", g, {22, 16}, {-10, 38}, ui::kGold, Image::Shape::Circle);
    ui::shape("bow_r", g, {22, 16}, {10, 38}, ui::kGold, Image::Shape::Circle);
    add_badge(g, game::badge_type::GIFT);
    return g;
}

// The top bar: back button, level, the money bar, gift and settings.
game::shop_GUI* build_top_bar(GameObject* screen, game::home_GUI* gui, game::ui_helper* helper) {
    GameObject* top = ui::ui_object("TopBar", screen);
    ui::rect(top)->stretch(0, 720 - 84, 0, 0);
    ui::add_image(top, home::kBar);

    game::shop_GUI* shop = build_money_counters(top->transform());
    ui::rect(shop->game_object())->place({0.5f, 1}, {860, 56}, {44, -42});

    engine::Button* back = button("back_btn", top, {0, 1}, {60, 56}, {44, -42}, home::kButton, "\u25C0", 26);
    back->add_shortcut(engine::Key::Escape);  // the desktop's back key leaves a screen as this button does
    helper->back_btn = back->game_object();

    GameObject* level = ui::placed("level", top, {0, 1}, {150, 44}, {164, -42});
    ui::add_image(level, ui::kExp, Image::Shape::RoundedRect)->set_corner_radius(22);
    gui->level_txt = line("level_txt", level, {150, 44}, {0, 0}, "LEVEL 0", 22, ui::kTextLight);

    gui->gift_btn = gift_button(top);
    engine::Button* settings = button(
        "settings_btn", top, {1, 1}, {64, 64}, {-44, -42}, home::kButton, "\u2699", 38,
        both(on_helper(&game::ui_helper::sound_click), on_home([](HomeManager& hm) { hm.SettingPanel(); })));
    add_badge(settings->game_object(), game::badge_type::SETTINGS);
    return shop;
}

// The nitro row of the garage: the stock, the price of one more boost with its coin, and the buy button.
void build_nitro_row(GameObject* garage, game::home_GUI* gui) {
    GameObject* row = home::card("NO2_container", garage, {0, 1}, {350, 84}, {200, -52});
    GameObject* badge = ui::placed("NO2_icon", row, {0, 0.5f}, {60, 60}, {42, 0});
    ui::style_icon(ui::add_image(badge, kNitro, Image::Shape::Circle), true);
    line("label", badge, {60, 60}, {0, 0}, "N\u2082O", 20, ui::kTextLight);
    gui->NO2_amount_txt = line("NO2_amount_txt", row, {70, 40}, {-58, 0}, "x0", 30, ui::kTextLight);

    engine::Ref<game::home_GUI> self(gui);
    engine::Text* price = nullptr;
    engine::Button* buy =
        button("NO2_buy_btn", row, {1, 0.5f}, {176, 60}, {-98, 0}, home::kPlay, "", 24, [self] {
            if (game::home_GUI* g = self.get()) g->buy_NO2();
        });
    add_badge(buy->game_object(), game::badge_type::NO2);
    price = line("NO2_price_txt", buy->game_object(), {126, 40}, {20, 0}, "", 22, ui::kTextLight);
    gui->NO2_price_txt = price;
    gui->NO2_gold_icon = ui::coin("NO2_gold_icon", buy->game_object(), {0, 0.5f}, 30, {22, 0});
    gui->NO2_container = row;
}

// One tab: the plain and the highlighted plate, and the label. The tab bar binds its button when it
// starts; the press plays the click.
GameObject* tab(GameObject* bar, const std::string& name, float x, const std::string& text) {
    GameObject* t = ui::placed(name, bar, {0.5f, 0.5f}, {300, 76}, {x, 0});
    ui::add_image(t, Color{0, 0, 0, 0}, Image::Shape::Rect, true);
    auto* button = t->add_component<engine::Button>();
    t->add_component<game::button_helper>();
    // The plate shows the button's press and hover (the tab's own rectangle only catches pointers).
    button->set_target_graphic(
        ui::shape("bg", t, {296, 72}, {0, 0}, home::kButton, Image::Shape::RoundedRect, 18));
    ui::shape("bg_active", t, {296, 72}, {0, 0}, home::kAccent, Image::Shape::RoundedRect, 18)
        ->game_object()
        ->set_active(false);
    line("label", t, {296, 72}, {0, 0}, text, 28, ui::kTextLight);
    return t;
}

// The tab bar: maps, garage, level and shop, and the rank tab, which the bar hides when it starts. The map,
// garage and level tabs carry their badges.
void build_tab_bar(GameObject* screen) {
    GameObject* bar = ui::ui_object("TabBar", screen);
    ui::rect(bar)->stretch(0, 0, 0, 720 - 96);
    ui::add_image(bar, home::kBar);
    auto* tabs = bar->add_component<game::tab_manager>();
    tabs->item_map = tab(bar, "item_map", -480, "MAPS");
    tabs->item_garage = tab(bar, "item_garage", -160, "GARAGE");
    tabs->item_level = tab(bar, "item_level", 160, "LEVEL");
    tabs->item_shop = tab(bar, "item_shop", 480, "SHOP");
    tabs->item_rank = tab(bar, "item_rank", 0, "RANK");
    add_badge(tabs->item_map.get(), game::badge_type::MAP);
    add_badge(tabs->item_garage.get(), game::badge_type::GARAGE);
    add_badge(tabs->item_level.get(), game::badge_type::EXP);
}

// The map panel's corners: the link to the maker's other games, level with the title above the cards so
// that it covers none of them, and the version of the game.
void build_map_corners(GameObject* map_panel) {
    button("more_game_btn", map_panel, {0, 1}, {230, 56}, {135, -42}, home::kButton, "MORE GAMES", 22,
           both(on_helper(&game::ui_helper::sound_click), on_helper(&game::ui_helper::more_game)));
    Text* version = line("version_txt", map_panel, {160, 26}, {0, 0}, "", 18, ui::kTextDim, false,
                         engine::TextAnchor::LowerRight);
    ui::rect(version->game_object())->place({1, 0}, {160, 26}, {-16, 10}, {1, 0});
    version->game_object()->add_component<game::version_txt_obj>();
}

// The shop panel, fitted between the bars; its free rows ask for the coin and the gold videos.
GameObject* build_home_shop(GameObject* panels, game::shop_GUI* shop) {
    GameObject* p = build_shop_panel(panels->transform(), shop);
    ui::rect(p)->stretch(0, 96, 0, 84);
    if (engine::Transform* window = p->transform()->find("window"))
        window->set_local_scale({0.95f, 0.95f, 1});
    struct FreeRow {
        game::shop_item* row;
        game::bonus_video_kind kind;
    };
    for (FreeRow f : {FreeRow{&shop->tab_1_item_1, game::bonus_video_kind::SOFT},
                      FreeRow{&shop->tab_2_item_1, game::bonus_video_kind::HARD}}) {
        engine::Text* amount = f.row->amount_txt.get();
        engine::Transform* row = amount ? amount->transform()->parent() : nullptr;
        engine::Transform* free = row ? row->find("free_btn") : nullptr;
        auto* b = free ? free->game_object()->get_component<engine::Button>() : nullptr;
        if (!b) continue;
        const game::bonus_video_kind kind = f.kind;
        b->on_click().add_listener([kind] {
            if (game::game_controller* gc = game::game_controller::instance())
                gc->show_video_ads(game::VideoPurpose::FreeCoins, kind, "shop");
        });
    }
    return p;
}

void build_home() {
    place_kept_services();

    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<engine::Camera>()->set_background_color(ui::kScreenBack);

    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();

    // The home screen's object: its background first, then the panels, then the bars on top.
    GameObject* screen = ui::ui_object("Home", canvas);
    ui::rect(screen)->stretch();
    GameObject* bg = ui::ui_object("background", screen);
    ui::rect(bg)->stretch();
    Image* bg_image = ui::add_image(bg, Color::white());

    auto* gui = screen->add_component<game::home_GUI>();
    auto* manager = screen->add_component<HomeManager>();
    auto* helper = screen->add_component<game::ui_helper>();
    helper->background = bg_image;
    helper->bg_normal = home_background_normal();
    helper->bg_garage = home_background_garage();
    bg_image->set_sprite(helper->bg_normal);

    GameObject* panels = ui::ui_object("Panel", screen);
    ui::rect(panels)->stretch();
    manager->mapPanel = home::build_map_panel(panels->transform());
    build_map_corners(manager->mapPanel.get());
    GameObject* garage = home::build_vehicle_panel(panels->transform());
    manager->vehiclePanel = garage;
    // The garage's background is made when the garage first shows. Its vehicles are drawn as each shows,
    // and the tyres its cells keep are never shown there: the upgrade panel makes the one it shows.
    auto* garage_pictures = garage->add_component<later::make_on_show>();
    garage_pictures->also = {helper->bg_garage};
    garage_pictures->images = false;
    manager->upgradeCarPanel = home::build_upgrade_panel(panels->transform());
    home::wire_vehicle_panel(garage, manager->upgradeCarPanel.get());
    manager->rank_panel = home::build_rank_panel(panels->transform());
    build_nitro_row(garage, gui);

    game::shop_GUI* shop = build_top_bar(screen, gui, helper);
    manager->shopPanel = build_home_shop(panels, shop);
    build_tab_bar(screen);
    // The pictures the first frame does not show are made a few frames later, one a frame, so the garage
    // and the other tabs usually open with nothing left to paint.
    screen->add_component<later::make_when_idle>();
}

}  // namespace

void register_home_scene() {
    // Registering again puts the same builder back (a test that took the scene away restores it so).
    engine::Engine::register_scene("Home", build_home);
}

}  // namespace content
