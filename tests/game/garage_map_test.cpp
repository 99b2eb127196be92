#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/badge_sign_UI.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_GUI.h"
#include "game/flow/map_data.h"
#include "game/flow/map_item_GUI.h"
#include "game/flow/map_selector.h"
#include "game/garage/UpgradeCar.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/badge_sign.h"
#include "game/ui/draw_layer.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using engine::Vec2;
using game::map_data;
using game::map_item_GUI;

// The home screen's map panel, driven by pointer drags over the cards and clicks on them.
class MapPanelTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
        past_first_visits();
    }

    // Home with maps 0 to `open_until` open and `earned` dollars earned in total.
    void open_home(int open_until, float earned) {
        game::economy_helper::set_earned_usd(earned);
        for (int m = 0; m <= open_until; ++m) Preferences::set_int("Level" + std::to_string(m), 1);
        load_home();
    }
    void load_home() {
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
        ASSERT_NE(maps(), nullptr);
    }

    static map_data* maps() {
        game::HomeManager* hm = game::HomeManager::Instance();
        GameObject* p = hm ? hm->mapPanel.get() : nullptr;
        return p ? p->get_component<map_data>() : nullptr;
    }
    static map_item_GUI& card(int i) { return *maps()->list_data.at(static_cast<size_t>(i)).view; }
    static float card_x(int i) {
        engine::EventSystem::layout_all();
        return card(i).get_component<engine::RectTransform>()->screen_center().x;
    }
    static float root_x() {
        return GameObject::find("Canvas/Home/Panel/MAP/LevelRoot")->transform()->local_position().x;
    }
    static bool shown(const engine::Component* c) { return c && c->game_object()->active_in_hierarchy(); }
    static bool shown(GameObject* g) { return g && g->active_in_hierarchy(); }
    static bool badged(int i) { return card(i).dark_img->get_component<game::badge_sign>() != nullptr; }

    void pointer(int id, Vec2 p, engine::PointerPhase phase) {
        eng->input().pointer_event(id, p, phase);
        step();
    }
    // Drags over the cards in steps of at most 300 pixels until card i is in the middle of the screen, as
    // a player places it.
    void drag_to(int i) {
        Vec2 p{640, 400};
        pointer(7, p, engine::PointerPhase::Down);
        for (float left = 640 - card_x(i); std::fabs(left) > 0.5f; left = 640 - card_x(i)) {
            p.x += std::clamp(left, -300.f, 300.f);
            pointer(7, p, engine::PointerPhase::Move);
        }
        // Held still for a second, the row loses its speed and stays where it was let go.
        for (int k = 0; k < 60; ++k) pointer(7, p, engine::PointerPhase::Move);
        pointer(7, p, engine::PointerPhase::Up);
    }
    // A press and a release on the middle of the active object at `path`.
    void click(GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->active_in_hierarchy()) << target->name();
        engine::EventSystem::layout_all();
        const Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, 1280) << "off the screen";
        pointer(3, p, engine::PointerPhase::Down);
        pointer(3, p, engine::PointerPhase::Up);
    }
    void click(const std::string& path) { click(GameObject::find(path)); }
    // Brings card i into the middle and taps it.
    void tap_map(int i) {
        drag_to(i);
        click(card(i).game_object());
    }

    // The price question, while it shows.
    static game::ask_popup_v0_1* question() {
        for (GameObject* o : engine::Engine::instance().all_objects())
            if (auto* ask = o->get_component<game::ask_popup_v0_1>(); ask && o->active_in_hierarchy())
                return ask;
        return nullptr;
    }
    // The share popup of a new unlock, while it shows.
    static game::social_share_GUI* share_popup() {
        for (GameObject* o : engine::Engine::instance().all_objects())
            if (auto* s = o->get_component<game::social_share_GUI>(); s && o->active_in_hierarchy()) return s;
        return nullptr;
    }
    // The analytics line of the share popup's showing.
    static std::string share_popup_line() {
        game::social_share_GUI* s = share_popup();
        return s ? "_________________ popup _ show _ " +
                       game::popup_core::make_label(s->game_object()->name())
                 : "<no share popup>";
    }
    static bool panel_shown(const engine::Ref<GameObject>& p) { return p && p->active_self(); }
    static game::HomeManager& manager() { return *game::HomeManager::Instance(); }
    static int pref(const std::string& key) { return Preferences::get_int(key, -1); }
    // Index of the first kept log line that starts with `prefix`, or -1.
    static int log_index(const std::string& prefix) {
        const auto& lines = Log::lines();
        for (size_t k = 0; k < lines.size(); ++k)
            if (lines[k].rfind(prefix, 0) == 0) return static_cast<int>(k);
        return -1;
    }
};

// ---- what a card shows ----

TEST_F(MapPanelTest, EachCardShowsWhatItsStateAllows) {
    // Level 2 with maps 0 and 1 open: map 1 open, map 2 may be opened, map 3 stays shut.
    Preferences::set_int(prefs::level_stars(1).name, 2);
    Preferences::set_int(prefs::best_distance(1).name, 412);
    open_home(1, 1.5f);
    EXPECT_EQ(card(0).game_object()->name(), "map_item: MEADOW");
    EXPECT_EQ(card(0).title_txt->text(), "MEADOW");
    EXPECT_EQ(card(0).best_score_txt->text(), "0m") << "never driven";
    EXPECT_EQ(card(1).best_score_txt->text(), "412m");
    struct Case {
        int map;
        bool cover, lock, fresh, best, stars, cost;
    } cases[] = {
        {1, false, false, false, true, true, false},
        {2, true, false, true, false, false, false},
        {3, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        map_item_GUI& v = card(c.map);
        EXPECT_EQ(shown(v.dark_img.get()), c.cover);
        EXPECT_EQ(shown(v.lock_icon.get()), c.lock);
        EXPECT_EQ(shown(v.new_txt.get()), c.fresh);
        EXPECT_EQ(shown(v.best_score_txt.get()), c.best);
        EXPECT_EQ(shown(v.stars.get()), c.stars);
        EXPECT_EQ(shown(v.cost_txt.get()), c.cost);
        EXPECT_FALSE(shown(v.stars_txt->transform()->parent()->game_object())) << "no stars rule";
    }
    EXPECT_EQ(card(3).cost_txt->text(), "LEVEL 3");
}

TEST_F(MapPanelTest, OnlyTheFirstMapThatMayBeOpenedCarriesTheBadge) {
    struct Case {
        float earned;
        std::vector<int> fresh;
    } cases[] = {{2.0f, {3}}, {3.0f, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earned);
        open_home(2, c.earned);
        for (int m = 0; m < static_cast<int>(maps()->list_data.size()); ++m) {
            SCOPED_TRACE(m);
            const bool fresh = std::count(c.fresh.begin(), c.fresh.end(), m) > 0;
            EXPECT_EQ(shown(card(m).new_txt.get()), fresh);
            EXPECT_EQ(badged(m), m == 3);
        }
        EXPECT_EQ(map_data::first_available_for_unlock(), 3);
        EXPECT_TRUE(map_data::is_available_for_unlock());
    }
}

TEST_F(MapPanelTest, UnderTheStarsRuleCollectedStarsOpenMaps) {
    Preferences::set_int(prefs::level_stars(0).name, 3);
    Preferences::set_int(prefs::level_stars(5).name, 3);
    Preferences::set_int(prefs::level_stars(6).name, 3);
    open_home(0, 0.f);
    Preferences::set_int(prefs::level_unlocked(5).name, 1);
    Preferences::set_int(prefs::level_unlocked(6).name, 1);
    game::FacebookController::userGroup2 = 1;
    click("Canvas/Home/TabBar/item_garage");
    click("Canvas/Home/TabBar/item_map");  // the panel redraws its cards as it opens
    for (int m : {1, 2, 3}) EXPECT_TRUE(shown(card(m).new_txt.get())) << m;
    map_item_GUI& shut = card(4);
    EXPECT_FALSE(shown(shut.new_txt.get()));
    EXPECT_TRUE(shown(shut.lock_icon.get()));
    EXPECT_FALSE(shown(shut.cost_txt.get())) << "no level under the stars rule";
    EXPECT_TRUE(shown(shut.stars_txt->transform()->parent()->game_object()));
    EXPECT_EQ(shut.stars_txt->text(), "1");

    // The question names the stars still missing.
    tap_map(4);
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->message_txt->text(), "1");
}

// ---- choosing and unlocking ----

TEST_F(MapPanelTest, AMapThePlayerLevelAllowsOpensFreeAtTheFirstTap) {
    open_home(2, 2.0f);
    const float gold = game::economy_helper::get_hard();
    tap_map(3);
    EXPECT_EQ(pref(prefs::level_unlocked(3).name), 1);
    EXPECT_EQ(pref(prefs::selected_level.name), 3);
    EXPECT_EQ(pref(prefs::last_show_index_map.name), 3);
    EXPECT_EQ(game::economy_helper::get_hard(), gold);
    EXPECT_TRUE(panel_shown(manager().vehiclePanel));
    EXPECT_FALSE(panel_shown(manager().mapPanel));
    EXPECT_NE(share_popup(), nullptr);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(messages("map").at(messages("map").size() - 1), "select_3");
    // Its card is redrawn open, and the badge is gone with nothing left to open.
    EXPECT_FALSE(shown(card(3).dark_img.get()));
    EXPECT_FALSE(badged(3));
}

TEST_F(MapPanelTest, AMapAboveThePlayerLevelAsksForTwelveGold) {
    open_home(2, 2.0f);
    EXPECT_EQ(card(4).cost_txt->text(), "LEVEL 4");
    EXPECT_TRUE(shown(card(4).lock_icon.get()));
    tap_map(4);
    game::ask_popup_v0_1* ask = question();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message_txt->text(), "LEVEL 4");
    EXPECT_EQ(ask->price_txt->text(), "12");
    EXPECT_EQ(pref(prefs::level_unlocked(4).name), -1) << "nothing is opened by asking";
}

// Buying map 5 at level 2: the gold is enough or short, or the question is declined.
TEST_F(MapPanelTest, BuyingAMapForGold) {
    struct Case {
        const char* name;
        float gold;
        const char* answer;  // the question's control
        bool bought, shop;
    } cases[] = {
        {"exactly enough", 12.f, "accept_btn", true, false},
        {"short", 11.5f, "accept_btn", false, true},
        {"declined", 40.f, "no_btn", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        game::economy_helper::set_hard(c.gold);
        open_home(1, 1.5f);
        tap_map(5);
        ASSERT_NE(question(), nullptr);
        Log::clear();
        fakes.social->app_events.clear();
        const size_t unlocks = messages("map").size();
        click(question()->transform()->find(std::string("backdrop/panel/") + c.answer)->game_object());

        EXPECT_EQ(question(), nullptr) << "the question closes";
        EXPECT_FLOAT_EQ(game::economy_helper::get_hard(), c.bought ? 0.f : c.gold);
        EXPECT_EQ(pref(prefs::level_unlocked(5).name), c.bought ? 1 : -1);
        EXPECT_EQ(pref(prefs::selected_level.name), c.bought ? 5 : -1);
        EXPECT_EQ(pref(prefs::last_show_index_map.name), c.bought ? 5 : -1);
        EXPECT_EQ(panel_shown(manager().vehiclePanel), c.bought);
        EXPECT_EQ(share_popup() != nullptr, c.bought);
        EXPECT_EQ(panel_shown(manager().shopPanel), c.shop);
        EXPECT_EQ(panel_shown(manager().mapPanel), !c.bought && !c.shop);
        if (c.shop) {
            EXPECT_EQ(messages("shop").back(), "Level");
            EXPECT_TRUE(game::shop_GUI::Instance->list_tabs[1].tab->active_self()) << "on the gold it lacks";
            click("Canvas/Home/TopBar/back_btn");
            EXPECT_TRUE(panel_shown(manager().mapPanel)) << "back from the shop leads to the maps";
        }
        if (!c.bought) {
            EXPECT_EQ(messages("map").size(), unlocks);
            EXPECT_TRUE(fakes.social->app_events.empty());
            continue;
        }
        EXPECT_EQ(messages("map").back(), "unlock_5");
        ASSERT_EQ(fakes.social->app_events.size(), 1u);
        const auto& e = fakes.social->app_events[0];
        EXPECT_EQ(e.name, "GoldSpend");
        ASSERT_EQ(e.parameters.size(), 3u);
        EXPECT_EQ(e.parameters[0].key, "Category");
        EXPECT_EQ(e.parameters[0].value_text(), "Map");
        EXPECT_EQ(e.parameters[1].key, "Item");
        EXPECT_EQ(e.parameters[1].value_text(), "Map5");
        EXPECT_EQ(e.parameters[2].key, "Count");
        EXPECT_TRUE(e.parameters[2].is_number());
        EXPECT_EQ(e.parameters[2].value_text(), "12");
        const int unlock_line = log_index("_________________ map _ unlock _ 5");
        ASSERT_GE(unlock_line, 0);
        EXPECT_LT(unlock_line, log_index("____________GoldSpend")) << "the analytics event comes first";
        EXPECT_LT(log_index(share_popup_line()), unlock_line) << "the map opens before it is reported";
    }
}

TEST_F(MapPanelTest, ChoosingAnOpenMapSelectsItAndGoesToTheGarageWithoutMovingTheCarousel) {
    open_home(4, 0.f);
    drag_to(2);
    const float x = root_x();
    click(card(2).game_object());
    EXPECT_EQ(pref(prefs::selected_level.name), 2);
    EXPECT_EQ(pref(prefs::last_show_index_map.name), 2);
    EXPECT_TRUE(panel_shown(manager().vehiclePanel));
    EXPECT_EQ(share_popup(), nullptr);
    click("Canvas/Home/TopBar/back_btn");
    EXPECT_TRUE(panel_shown(manager().mapPanel)) << "the back button leads to the maps";
    EXPECT_EQ(root_x(), x);
}

// ---- the carousel ----

TEST_F(MapPanelTest, TheCarouselStartsOnTheStoredMapOrTheNearestCard) {
    const int last = 7;  // the last card
    struct Case {
        int stored;
        int centred;
        bool logged;
    } cases[] = {{0, 0, false}, {3, 3, false}, {last, last, false}, {42, last, true}, {-3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Log::clear();
        Preferences::set_int(prefs::last_show_index_map.name, c.stored);
        load_home();
        ASSERT_EQ(static_cast<int>(maps()->list_data.size()), last + 1);
        EXPECT_FLOAT_EQ(card_x(c.centred), 640.f);
        EXPECT_EQ(root_x(), 1800.f - 600.f * static_cast<float>(c.centred));
        EXPECT_EQ(Log::contains("map_selector: the last shown map " + std::to_string(c.stored) +
                                " is not among the 8 maps; showing map " + std::to_string(c.centred)),
                  c.logged);
        EXPECT_EQ(pref(prefs::last_show_index_map.name), c.stored) << "the stored value is kept";
        // The scroll view's edges hold the centred card where it is.
        step(30);
        EXPECT_FLOAT_EQ(card_x(c.centred), 640.f);
    }
}

TEST_F(MapPanelTest, DragsAreReportedAndChooseNothing) {
    open_home(4, 0.f);
    // A quick flick of 60 pixels to the left, then a slow drag of 300 pixels to the right.
    pointer(7, {640, 400}, engine::PointerPhase::Down);
    pointer(7, {580, 400}, engine::PointerPhase::Move);
    pointer(7, {580, 400}, engine::PointerPhase::Up);
    pointer(7, {640, 400}, engine::PointerPhase::Down);
    for (int k = 1; k <= 30; ++k)
        pointer(7, {640.f + 10.f * static_cast<float>(k), 400}, engine::PointerPhase::Move);
    pointer(7, {940, 400}, engine::PointerPhase::Up);
    EXPECT_EQ(messages("map"), (std::vector<std::string>{"short_drag_R_L", "drag_L_R"}));
    EXPECT_EQ(pref(prefs::selected_level.name), -1);
    EXPECT_TRUE(panel_shown(manager().mapPanel));
}

// The neighbours of the card in the middle peek in at the screen's edges: they show dimmed, with their
// words faded out rather than cut off at the edge, and a drag that brings one to the middle shows it whole.
TEST_F(MapPanelTest, ACardPeekingInAtTheEdgeShowsDimmedWithoutItsWords) {
    open_home(1, 0.f);
    auto alpha = [](const engine::Component* c) { return engine::CanvasGroup::alpha_of(c->game_object()); };
    auto look = [&](int middle, int peek) {
        SCOPED_TRACE("map " + std::to_string(middle) + " in the middle");
        EXPECT_NEAR(card_x(middle), 640, 1);
        for (const engine::Text* word : {card(middle).title_txt.get(), card(middle).cost_txt.get()})
            EXPECT_FLOAT_EQ(alpha(word), 1.f) << word->game_object()->name();
        EXPECT_FLOAT_EQ(alpha(card(middle).thumbnail_img.get()), 1.f);
        EXPECT_FLOAT_EQ(alpha(card(peek).title_txt.get()), 0.f) << "the name at the edge is faded out";
        const float dimmed = alpha(card(peek).thumbnail_img.get());
        EXPECT_GT(dimmed, 0.3f) << "the neighbour still shows";
        EXPECT_LT(dimmed, 0.8f);
    };
    look(0, 1);
    drag_to(1);
    look(1, 0);
}

// The formula on its own: a row of 8 cells under "LevelRoot", and a row of 1.
TEST_F(MapPanelTest, ScrollToCentresCellIWhateverTheRow) {
    struct Case {
        int cells, i;
        float x;
    } cases[] = {{8, 0, 1800}, {8, 7, -2400}, {8, 3, 0}, {1, 0, -300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + "/" + std::to_string(c.i));
        GameObject* carousel = GameObject::create("carousel");
        GameObject* root = GameObject::create("LevelRoot", carousel->transform());
        root->transform()->set_local_position({5, 7, 1});
        for (int k = 0; k < c.cells; ++k) GameObject::create("cell", root->transform());
        carousel->add_component<game::map_selector>()->scroll_to(c.i);
        const engine::Vec3 p = root->transform()->local_position();
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, 7.f);
        EXPECT_EQ(p.z, 1.f);
        engine::destroy(carousel);
        step();
    }
}

// ---- the star total ----

TEST_F(MapPanelTest, CollectedStarsCountMapsZeroToFourteenEachAsZeroToThree) {
    Preferences::set_int(prefs::level_stars(0).name, 3);
    Preferences::set_int(prefs::level_stars(7).name, 2);
    Preferences::set_int(prefs::level_stars(14).name, 1);  // beyond the map list, still counted
    Preferences::set_int(prefs::level_stars(15).name, 3);  // beyond the stars table
    Preferences::set_int(prefs::level_stars(3).name, -2);  // damaged: counts as 0
    Preferences::set_int(prefs::level_stars(4).name, 9);   // damaged: counts as 3
    EXPECT_EQ(map_data::collectedStars(), 9);
}

// ---- what lies over what ----

// The screen as drawn now: the colour at a reference-screen point (origin top left).
engine::Color drawn_at(Vec2 p) {
    engine::RenderSystem* r = engine::RenderSystem::instance();
    r->render_offscreen();
    return r->offscreen_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}
float brightness(engine::Color c) { return c.r + c.g + c.b; }
Vec2 centre_of(GameObject* g) {
    engine::EventSystem::layout_all();
    return g->get_component<engine::RectTransform>()->screen_center();
}
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The topmost object under a point is `g` or one of its children.
bool on_top_at(GameObject* g, Vec2 p) {
    for (engine::Transform* t = engine::EventSystem::raycast(p) ? engine::EventSystem::raycast(p)->transform()
                                                                : nullptr;
         t; t = t->parent())
        if (t->game_object() == g) return true;
    return false;
}

class MapScreenLayersTest : public MapPanelTest {
protected:
    // Home at level 2 with a video ready, after the floating video button came up.
    GameObject* home_with_video_button() {
        fakes.ads->initialize("key");
        open_home(2, 2.0f);
        advance(2.5);
        game::game_controller* gc = game::game_controller::instance();
        GameObject* button = gc && gc->btn_video ? gc->btn_video->game_object() : nullptr;
        return button && button->active_in_hierarchy() ? button : nullptr;
    }
    // The mark on the gift button (a fresh player's first daily gift is due).
    static GameObject* gift_badge() {
        GameObject* gift = GameObject::find("Canvas/Home/TopBar/gift_btn");
        for (engine::Transform* t : gift ? gift->transform()->children() : std::vector<engine::Transform*>{})
            if (t->game_object()->get_component<game::badge_sign_UI>()) return t->game_object();
        return nullptr;
    }
};

// Every popup of the map screen covers the floating video button, and the red marks under its dimmed
// backdrop: both darken and take no taps while it is open.
TEST_F(MapScreenLayersTest, PopupsCoverTheVideoButtonAndTheMarksUnderTheirBackdrop) {
    struct Case {
        const char* name;
        std::function<void()> open;
        bool covers_top_bar;  // the level popup leaves the top bar and the tabs in reach
    } cases[] = {
        {"level popup", [this] { click("Canvas/Home/TabBar/item_level"); }, false},
        {"map question", [this] { tap_map(4); }, true},
        {"daily gift", [this] { click("Canvas/Home/TopBar/gift_btn"); }, true},
        {"settings", [this] { click("Canvas/Home/TopBar/settings_btn"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* button = home_with_video_button();
        ASSERT_NE(button, nullptr);
        GameObject* badge = gift_badge();
        ASSERT_NE(badge, nullptr);
        const Vec2 at_button = centre_of(button), at_badge = centre_of(badge);
        ASSERT_TRUE(on_top_at(button, at_button));
        const float button_lit = brightness(drawn_at(at_button)), badge_lit = brightness(drawn_at(at_badge));

        c.open();
        step(40);  // the popup's pop-in
        EXPECT_FALSE(on_top_at(button, at_button));
        EXPECT_LT(brightness(drawn_at(at_button)), 0.7f * button_lit);
        if (!c.covers_top_bar) continue;
        EXPECT_FALSE(on_top_at(badge, at_badge));
        EXPECT_LT(brightness(drawn_at(at_badge)), 0.7f * badge_lit);
    }
}

// The garage's upgrade notes open where the floating video button may stand: they draw over it, under
// the popups.
TEST_F(MapScreenLayersTest, TheGaragesUpgradeNotesDrawOverTheVideoButton) {
    GameObject* button = home_with_video_button();
    ASSERT_NE(button, nullptr);
    click("Canvas/Home/TabBar/item_garage");
    step(30);
    auto* upgrades = game::HomeManager::Instance()->upgradeCarPanel->get_component<game::UpgradeCar>();
    ASSERT_FALSE(upgrades->infoPanel.empty());
    for (const auto& info : upgrades->infoPanel) {
        const int order = engine::Canvas::drawing_order_of(info->game_object());
        EXPECT_GT(order, engine::Canvas::drawing_order_of(button));
        EXPECT_LT(order, game::draw_layer::SCENE_POPUPS);
    }
}

// The question to buy a map shows that map's picture, above its own backdrop and panel.
TEST_F(MapScreenLayersTest, TheMapQuestionShowsTheMapsPicture) {
    open_home(2, 2.0f);
    tap_map(4);
    game::ask_popup_v0_1* ask = question();
    ASSERT_NE(ask, nullptr);
    step(40);
    const engine::ImageData& picture = *card(4).thumbnail_img->sprite();
    const engine::Rect frame = ask->get_component<engine::RectTransform>()->screen_rect();
    // Points in the sky and in the ground of the picture, as drawn on the question.
    for (Vec2 f : {Vec2{0.5f, 0.1f}, Vec2{0.5f, 0.95f}, Vec2{0.1f, 0.9f}}) {
        SCOPED_TRACE(std::to_string(f.x) + ", " + std::to_string(f.y));
        const int px = static_cast<int>(f.x * static_cast<float>(picture.width - 1)),
                  py = static_cast<int>(f.y * static_cast<float>(picture.height - 1));
        const std::uint8_t* want = &picture.rgba[static_cast<size_t>((py * picture.width + px) * 4)];
        const engine::Color got = drawn_at({frame.x + f.x * frame.w, frame.y + f.y * frame.h});
        EXPECT_NEAR(got.r * 255, want[0], 16);
        EXPECT_NEAR(got.g * 255, want[1], 16);
        EXPECT_NEAR(got.b * 255, want[2], 16);
    }
}

// Resting on any of the first maps, neither the floating video button nor MORE GAMES covers a card: not
// the one in the middle, nor the ones either side of it.
TEST_F(MapScreenLayersTest, TheVideoButtonAndMoreGamesLeaveEveryCardClear) {
    Preferences::set_int(prefs::last_show_index_map.name,
                         0);  // the first map in the middle, as for a new player
    GameObject* button = home_with_video_button();
    ASSERT_NE(button, nullptr);
    for (int m : {0, 1, 2, 3}) {
        SCOPED_TRACE(m);
        if (m > 0) drag_to(m);
        ASSERT_NEAR(card_x(m), 640, 1);
        GameObject* more_games = GameObject::find("Canvas/Home/Panel/MAP/more_game_btn");
        ASSERT_NE(more_games, nullptr);
        for (GameObject* floating : {button, more_games}) {
            const engine::Rect b = floating->get_component<engine::RectTransform>()->screen_rect();
            for (int k : {m - 1, m, m + 1}) {
                if (k < 0) continue;
                EXPECT_FALSE(overlaps(b, card(k).get_component<engine::RectTransform>()->screen_rect()))
                    << floating->name() << " over card " << k;
            }
        }
    }
}

}  // namespace

namespace {

// The desktop's way along the maps: Right and Left, or a turn of the wheel, centre the next or the
// previous card, and stop at the first and the last.
TEST_F(MapPanelTest, TheArrowsAndTheWheelCentreTheNextCardAndStopAtTheEnds) {
    open_home(0, 0);
    const int n = static_cast<int>(maps()->list_data.size());
    ASSERT_GE(n, 3);
    auto key = [&](engine::Key k) { tap_key(k); };
    auto wheel = [&](float notches) { turn_wheel(notches); };
    EXPECT_NEAR(card_x(0), 640, 0.5f);
    key(engine::Key::Right);
    EXPECT_NEAR(card_x(1), 640, 0.5f);
    wheel(-1);
    EXPECT_NEAR(card_x(2), 640, 0.5f);
    wheel(1);
    key(engine::Key::Left);
    EXPECT_NEAR(card_x(0), 640, 0.5f);
    key(engine::Key::Left);
    EXPECT_NEAR(card_x(0), 640, 0.5f) << "the first card";
    for (int k = 0; k < n + 2; ++k) wheel(-1);
    EXPECT_NEAR(card_x(n - 1), 640, 0.5f) << "the last card";
    // After a drag, a step goes on from the card the drag left in the middle.
    drag_to(1);
    key(engine::Key::Right);
    EXPECT_NEAR(card_x(2), 640, 0.5f);
}

// The gaps between the cards belong to the row: a drag that starts in one moves the row as one on a card.
TEST_F(MapPanelTest, ADragThatStartsBetweenTwoCardsMovesTheRow) {
    open_home(0, 0);
    engine::EventSystem::layout_all();
    const engine::Rect left = card(0).get_component<engine::RectTransform>()->screen_rect();
    const engine::Rect right = card(1).get_component<engine::RectTransform>()->screen_rect();
    ASSERT_LT(left.x + left.w + 20, right.x) << "no gap between the cards";
    Vec2 p{(left.x + left.w + right.x) / 2, 380};
    const float before = root_x();
    pointer(7, p, engine::PointerPhase::Down);
    for (int k = 0; k < 6; ++k) {
        p.x -= 50;
        pointer(7, p, engine::PointerPhase::Move);
    }
    pointer(7, p, engine::PointerPhase::Up);
    EXPECT_LT(root_x(), before - 200);
    EXPECT_GE(log_index("_________________ map _ drag _ R_L"), 0);
}

}  // namespace
