#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/race/HudContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/fly_txt.h"
#include "game/race/fuel_item.h"
#include "game/race/gauge.h"
#include "game/race/goal_remaining_obj.h"
#include "game/race/hud_pedal.h"
#include "game/race/hud_stack.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/pause_GUI.h"
#include "game/race/play_GUI.h"
#include "game/ui/hide_seconds.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using game::play_GUI;

class HudTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fakes = engine::Services::install_fakes();
        game::FacebookController::reset_statics();
        fakes.social->set_initialized(true);
        content::register_popup_templates();
        content::register_hud_templates();
        content::create_popup_root();
    }
    void TearDown() override {
        game::FacebookController::reset_statics();
        game::ground_trigger_v1::is_in_air = false;
        game::ground_trigger_v1::air_noted = false;
        game::CarController::fly_distance = 0;
        EngineFixture::TearDown();
    }

    play_GUI* hud() {
        play_GUI* h = play_GUI::load();
        h->init();
        step();
        return h;
    }

    int analytics_count(const std::string& category, const std::string& message) const {
        int n = 0;
        for (const auto& e : fakes.analytics->events)
            if (e.name == category)
                for (const auto& [k, v] : e.parameters) n += k == "message" && v == message;
        return n;
    }

    // The HUD's gas and brake pedals (null when missing).
    static std::pair<game::hud_pedal*, game::hud_pedal*> pedals(play_GUI* h) {
        std::pair<game::hud_pedal*, game::hud_pedal*> found{nullptr, nullptr};
        for (game::hud_pedal* p : h->game_object()->get_components_in_children<game::hud_pedal>()) {
            if (p->axis_sign > 0) found.first = p;
            if (p->axis_sign < 0) found.second = p;
        }
        return found;
    }

    static GameObject* child(GameObject* g, const std::string& path) {
        engine::Transform* t = g->transform()->find(path);
        return t ? t->game_object() : nullptr;
    }

    engine::FakeServices fakes;
};

// ---- nitro ----

TEST_F(HudTest, NitroClickUsesBuysOrDoesNothingByStockAndGold) {
    struct Case {
        int stock;
        float gold;
        int stock_after;
        float gold_after;
        int uses;
        bool logged_use;
    } cases[] = {
        {1, 0, 0, 0, 1, true},   // a use with the last charge
        {3, 5, 2, 5, 1, true},   // a use never touches the gold
        {0, 2, 0, 1, 1, false},  // no stock: one charge bought for 1 gold and used at once
        {0, 1, 0, 0, 1, false}, {0, 0.5f, 0, 0.5f, 0, false},  // too little gold: nothing happens
        {0, 0, 0, 0, 0, false},
    };
    play_GUI* h = hud();
    for (const Case& c : cases) {
        SCOPED_TRACE("stock " + std::to_string(c.stock) + " gold " + std::to_string(c.gold));
        fakes.analytics->events.clear();
        play_GUI::no2ClickCounter = 0;
        game::game_controller::set_NO2_amount(c.stock);
        game::economy_helper::set_hard(c.gold);
        h->refresh_NO2_btn();
        GameObject* price = child(h->NO2_btn->game_object(), "Price");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->active_self(), c.stock < 1);

        h->NO2_btn->click();

        EXPECT_EQ(game::game_controller::NO2_amount(), c.stock_after);
        EXPECT_FLOAT_EQ(game::economy_helper::get_hard(), c.gold_after);
        EXPECT_EQ(play_GUI::no2ClickCounter, c.uses);
        EXPECT_EQ(analytics_count("play", "NO2"), c.logged_use ? 1 : 0);
        EXPECT_EQ(h->NO2_btn->game_object()->get_component<game::hide_seconds>() != nullptr, c.uses == 1);
        EXPECT_EQ(h->NO2_amount_txt->text(), "x" + std::to_string(c.stock_after));
        for (auto* hs : h->NO2_btn->game_object()->get_components<game::hide_seconds>()) engine::destroy(hs);
        step();
        h->NO2_btn->transform()->set_local_scale({1, 1, 1});
    }
}

TEST_F(HudTest, LastChargeHidesTheButtonThenItComesBackAsABuyButton) {
    play_GUI* h = hud();
    game::game_controller::set_NO2_amount(1);
    game::economy_helper::set_hard(1);
    h->refresh_NO2_btn();
    engine::Transform* button = h->NO2_btn->transform();

    h->NO2_btn->click();
    step();
    EXPECT_FLOAT_EQ(button->local_scale().x, 0.f);
    EXPECT_EQ(h->NO2_amount_txt->text(), "x0");
    EXPECT_TRUE(child(h->NO2_btn->game_object(), "Price")->active_self());
    // Its place shows when it comes back: a full ring and the seconds left.
    ASSERT_NE(h->NO2_wait.get(), nullptr);
    EXPECT_TRUE(h->NO2_wait->active_self());
    EXPECT_EQ(h->NO2_wait_txt->text(), "8");
    EXPECT_NEAR(h->NO2_wait_ring->fill_amount(), 1.f, 0.01f);

    advance(4.5);
    EXPECT_EQ(h->NO2_wait_txt->text(), "3");
    EXPECT_NEAR(h->NO2_wait_ring->fill_amount(), 0.4f, 0.02f);
    advance(2.8);
    EXPECT_FLOAT_EQ(button->local_scale().x, 0.f);  // still away before 7.5 s
    advance(1.5);
    EXPECT_FLOAT_EQ(button->local_scale().x, 1.f);
    EXPECT_FALSE(h->NO2_wait->active_self()) << "back: the ring is gone";

    // The next click buys a charge for 1 gold and uses it at once.
    h->NO2_btn->click();
    EXPECT_FLOAT_EQ(game::economy_helper::get_hard(), 0.f);
    EXPECT_EQ(game::game_controller::NO2_amount(), 0);
    EXPECT_EQ(play_GUI::no2ClickCounter, 2);

    // Each use is reported with the player's level and the run's use count, in that order.
    std::vector<std::string> counts;
    for (const auto& e : fakes.social->app_events) {
        if (e.name != "RaceNO2") continue;
        ASSERT_EQ(e.parameters.size(), 2u);
        EXPECT_EQ(e.parameters[0].key, "Level");
        EXPECT_EQ(e.parameters[1].key, "Count");
        counts.push_back(e.parameters[1].value_text());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2"}));
}

TEST_F(HudTest, InitTopsTheStockUpAndShowsIt) {
    game::game_controller::set_NO2_amount(0);
    play_GUI* h = hud();
    EXPECT_EQ(game::game_controller::NO2_amount(), 5);
    EXPECT_EQ(h->NO2_amount_txt->text(), "x5");
    EXPECT_FALSE(child(h->NO2_btn->game_object(), "Price")->active_self());
}

// ---- notices ----

TEST_F(HudTest, CheerDrawNeverRepeatsAndEachDrawHasItsOwnSound) {
    play_GUI* h = hud();
    std::set<int> seen;
    int last = h->last_cheer_index;
    for (int k = 0; k < 200; ++k) {
        h->show_wing_effect(true);
        const int i = h->last_cheer_index;
        ASSERT_NE(i, last) << "draw " << k;
        ASSERT_GE(i, 1);
        ASSERT_LE(i, 5);
        EXPECT_EQ(h->cheer_txt->text(), play_GUI::cheer_text(i));
        EXPECT_TRUE(h->wing_level_2->active_self());
        EXPECT_FALSE(h->wing_level_1->active_self());
        seen.insert(i);
        last = i;
    }
    EXPECT_EQ(seen.size(), 5u);

    const std::vector<std::string> texts = {"GREAT!", "AWESOME!", "AMAZING!", "GREAT!", "GREAT!"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(play_GUI::cheer_text(i), texts[static_cast<size_t>(i - 1)]);
        for (int j = i + 1; j <= 5; ++j)
            EXPECT_NE(play_GUI::cheer_sound(i), play_GUI::cheer_sound(j)) << i << j;
    }
    EXPECT_EQ(play_GUI::cheer_sound(2), &game::SoundManager::awasome);
}

TEST_F(HudTest, NoticesReplaceEachOtherAndFadeAway) {
    play_GUI* h = hud();
    h->show_wing_effect(false);
    EXPECT_TRUE(h->wing_level_1->active_self());
    h->effect_fuel_work(false);
    EXPECT_FALSE(h->wing_level_1->active_self());
    EXPECT_TRUE(h->fuel_container->active_self());
    for (auto* g : {&h->fuel_img, &h->full_txt, &h->ray_img}) EXPECT_TRUE((*g)->active_self());
    EXPECT_FALSE(h->low_txt->active_self());
    EXPECT_EQ(analytics_count("play", "fuel_full"), 1);
    advance(static_cast<double>(h->notice_fade_seconds * 2) +
            0.5);  // one fade step every other frame at 60 fps
    EXPECT_FALSE(h->fuel_container->active_self());

    h->show_wing_effect(true);
    advance(static_cast<double>(h->notice_fade_seconds * 2) +
            0.5);  // one fade step every other frame at 60 fps
    EXPECT_FALSE(h->wing_level_2->active_self());
    // Shown again at full alpha after a fade ran to its end.
    h->show_wing_effect(true);
    EXPECT_TRUE(h->wing_level_2->active_self());
    EXPECT_FLOAT_EQ(h->cheer_txt->alpha(), 1.f);
}

// ---- gauge, height label ----

TEST_F(HudTest, NeedleTurnsClockwiseHalfATurnOverTheRange) {
    play_GUI* h = hud();
    game::gauge* g = h->gauge_speed.get();
    ASSERT_TRUE(g->needle);
    for (auto [v, deg] :
         std::vector<std::pair<float, float>>{{0.f, 0.f}, {0.5f, -90.f}, {1.f, -180.f}, {0.25f, -45.f}}) {
        g->set_needle(v);
        EXPECT_FLOAT_EQ(g->needle->local_rotation(), deg) << v;
    }
}

// The arrow keys press the pedals on screen: each shows pressed while its own key is held, and only then.
TEST_F(HudTest, PedalsShowPressedWhileTheirArrowKeyIsHeld) {
    auto [gas, brake] = pedals(hud());
    ASSERT_TRUE(gas && brake);
    struct Case {
        engine::Key key;
        bool gas, brake;
    };
    for (const Case& c : {Case{engine::Key::Right, true, false}, Case{engine::Key::Left, false, true},
                          Case{engine::Key::Up, false, false}}) {
        press(c.key);
        step(2);
        EXPECT_EQ(gas->looks_pressed(), c.gas) << engine::key_name(c.key);
        EXPECT_EQ(brake->looks_pressed(), c.brake) << engine::key_name(c.key);
        release(c.key);
        step(2);
        EXPECT_FALSE(gas->looks_pressed() || brake->looks_pressed()) << engine::key_name(c.key);
    }
}

// A finger on one pedal moves the axis the other pedal shows: with the right arrow held a finger on the brake
// cancels the arrow, so the gas no longer shows pressed until the finger lifts; a held pedal shows pressed
// whatever the keys say.
TEST_F(HudTest, PedalsFollowTheAxisWhileAFingerHoldsTheOtherPedal) {
    auto [gas, brake] = pedals(hud());
    ASSERT_TRUE(gas && brake);
    engine::EventSystem::layout_all();
    const auto centre = [](game::hud_pedal* p) {
        return p->game_object()->get_component<engine::RectTransform>()->screen_center();
    };
    enum class Act { KeyDown, KeyUp, FingerDown, FingerUp };
    struct Case {
        const char* what;
        Act act;
        engine::Key key;
        game::hud_pedal* pedal;
        bool gas, brake;
    } cases[] = {
        {"right arrow held", Act::KeyDown, engine::Key::Right, nullptr, true, false},
        {"a finger on the brake cancels it", Act::FingerDown, engine::Key::Unknown, brake, false, true},
        {"the finger lifts", Act::FingerUp, engine::Key::Unknown, brake, true, false},
        {"right arrow let go", Act::KeyUp, engine::Key::Right, nullptr, false, false},
        {"a finger on the gas", Act::FingerDown, engine::Key::Unknown, gas, true, false},
        {"left arrow held as well", Act::KeyDown, engine::Key::Left, nullptr, true, false},
        {"the gas finger lifts", Act::FingerUp, engine::Key::Unknown, gas, false, true},
        {"left arrow let go", Act::KeyUp, engine::Key::Left, nullptr, false, false},
    };
    for (const Case& c : cases) {
        switch (c.act) {
            case Act::KeyDown:
                press(c.key);
                break;
            case Act::KeyUp:
                release(c.key);
                break;
            case Act::FingerDown:
                eng->input().pointer_event(7, centre(c.pedal), engine::PointerPhase::Down);
                break;
            case Act::FingerUp:
                eng->input().pointer_event(7, centre(c.pedal), engine::PointerPhase::Up);
                break;
        }
        step(3);
        EXPECT_EQ(gas->looks_pressed(), c.gas) << c.what;
        EXPECT_EQ(brake->looks_pressed(), c.brake) << c.what;
    }
}

TEST_F(HudTest, HeightLabelShowsOnlyInFlightAboveEight) {
    play_GUI* h = hud();
    GameObject* label = h->transform()->find("fly_txt")->game_object();
    auto* text = label->get_component<engine::Text>();
    GameObject* caption = label->transform()->children().front()->game_object();
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(caption->active_self());

    struct Case {
        bool flying;
        float height;
        bool shown;
    } cases[] = {{true, 12.34f, true},
                 {true, 8.f, false},
                 {true, 8.05f, true},
                 {false, 20.f, false},
                 {true, 3.f, false}};
    for (const Case& c : cases) {
        game::ground_trigger_v1::is_in_air = c.flying;
        game::ground_trigger_v1::air_noted = c.flying;
        game::ground_trigger_v1::air_start_time = engine::Time::time() - 5.f;
        game::CarController::fly_distance = c.height;
        step();
        EXPECT_EQ(text->enabled(), c.shown) << c.height;
        EXPECT_EQ(caption->active_self(), c.shown) << c.height;
        if (c.shown) {
            EXPECT_EQ(text->text(), game::fly_txt::height_text(c.height));
        }
    }
    EXPECT_EQ(game::fly_txt::height_text(12.34f), "12.3m");
}

// ---- pause ----

TEST_F(HudTest, PauseStopsTimeAndResumeRunsItAgain) {
    hud();
    play_GUI::Instance->pause();
    game::pause_GUI* p = game::pause_GUI::Instance.get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->game_object()->active_in_hierarchy());
    EXPECT_EQ(p->transform()->parent(), play_GUI::Canvas_play());
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.f);
    EXPECT_EQ(analytics_count("pause", ""), 1);

    const float before = engine::Time::time();
    advance(1.0);
    EXPECT_FLOAT_EQ(engine::Time::time(), before);  // game time stands still

    p->Resume(false);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.f);
    EXPECT_FALSE(p->game_object()->active_self());
    EXPECT_EQ(analytics_count("pause", "resume"), 1);

    // Opening again reuses the same popup; a click on the outside area resumes too.
    play_GUI::Instance->pause();
    EXPECT_EQ(game::pause_GUI::Instance.get(), p);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.f);
    child(p->game_object(), "outside")->get_component<engine::Button>()->click();
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1.f);
    EXPECT_FALSE(p->game_object()->active_self());
    EXPECT_EQ(analytics_count("popup", "close_out_side"), 1);
}

// ---- the race manager with the HUD: progress bar and remaining-goal panel ----

class HudRaceTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        const float xs[3] = {100, 200, 300};
        const char* names[3] = {"finish_flag", "finish_flag (1)", "finish_flag (2)"};
        for (int i = 0; i < 3; ++i) {
            flags[i] = GameObject::create(names[i]);
            flags[i]->transform()->set_position({xs[i], 0, 0});
        }
        car = GameObject::create("Car");
        car->set_tag("Car");
    }
    game::GameManager* start_race(int stars, int best, int last) {
        engine::Preferences::set_int(prefs::selected_level.name, 0);
        engine::Preferences::set_int(prefs::level_stars(0).name, stars);
        engine::Preferences::set_int(prefs::best_distance(0).name, best);
        engine::Preferences::set_int(prefs::last_distance(0).name, last);
        auto* m = GameObject::create("GameManager")->add_component<game::GameManager>();
        step(2);
        return m;
    }
    void drive_to(float x) {
        car->transform()->set_position({x, 0, 0});
        step();
    }
    // A race in which only the test's cans count: cans the manager placed itself go back to the pool, and it
    // places no more, so it never takes the test's free can from the pool either.
    game::GameManager* start_race_with_own_cans(int stars) {
        game::GameManager* m = start_race(stars, 0, 0);
        for (auto* placed : m->game_object()->get_components_in_children<game::fuel_item>())
            placed->set_enabled(false);
        m->next_fuel_x = 1e9f;
        m->next_coin_x = 1e9f;
        return m;
    }
    // A child of the race manager at x.
    GameObject* child_at(game::GameManager* m, float x) {
        GameObject* g = GameObject::create("fuel", m->transform());
        g->transform()->set_position({x, 0, 0});
        return g;
    }
    GameObject* flags[3] = {};
    GameObject* car = nullptr;
};

TEST_F(HudRaceTest, ProgressBarFollowsTargetPositionBestAndLastRun) {
    struct Case {
        int stars;  // stored stars: 0 aims at flag 1 (100), 1 at flag 2 (200), more at flag 3 (300)
        float x;
        int best, last;
        float fill;
        std::string finish;
        bool best_shown;
        float best_x;
        std::string best_text;
        bool last_marker;
        float last_x;
        bool last_label;
        std::string last_text;
    } cases[] = {
        // Backing up from the start of a map never played: no best row, and no distance below 0.
        {0, -33.f, 0, 0, 0.f, "133m", false, 0, "", false, 0, false, ""},
        {0, 40.f, 0, 0, 0.4f, "60m", false, 0, "", false, 0, false, ""},
        {0, 40.7f, 80, 30, 0.4f, "59m", true, 261.6f, "39m", true, 98.1f, false, ""},
        {0, 10.f, 80, 30, 0.1f, "90m", true, 261.6f, "70m", true, 98.1f, true, "20m"},
        {0, 29.5f, 0, 30, 0.29f, "70m", false, 0, "", true, 98.1f, false, ""},  // L - x = 0.5: no label
        {1, 150.f, 120, 170, 0.75f, "50m", false, 0, "", true, 277.95f, true, "20m"},
        {3, 150.f, 240, 0, 0.5f, "150m", true, 261.6f, "90m", false, 0, false, ""},
    };
    play_GUI* h = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + " x " + std::to_string(c.x));
        if (auto* old = game::GameManager::Instance.get()) engine::destroy(old->game_object());
        step();
        start_race(c.stars, c.best, c.last);
        h = play_GUI::Instance.get();
        ASSERT_NE(h, nullptr);
        drive_to(c.x);
        engine::Transform* goals = h->goals.get();
        auto label = [&](const std::string& path) {
            return goals->find(path)->game_object()->get_component<engine::Text>()->text();
        };
        EXPECT_NEAR(h->progressbarImage->fill_amount(), c.fill, 1e-5f);
        EXPECT_EQ(label("Finish/DistanceText"), c.finish);
        EXPECT_EQ(h->highscoreProgressbar->game_object()->active_self(), c.best_shown);
        EXPECT_EQ(goals->find("HighScore")->game_object()->active_self(), c.best_shown);
        if (c.best_shown) {
            EXPECT_NEAR(h->highscoreProgressbar->local_position().x, c.best_x, 1e-3f);
            EXPECT_FLOAT_EQ(h->highscoreProgressbar->local_position().y, 21.f);
            EXPECT_EQ(label("HighScore/DistanceText"), c.best_text);
        }
        EXPECT_EQ(h->lastTryProgressbar->game_object()->active_self(), c.last_marker);
        if (c.last_marker) {
            EXPECT_NEAR(h->lastTryProgressbar->local_position().x, c.last_x, 1e-3f);
        }
        EXPECT_EQ(goals->find("LastTry")->game_object()->active_self(), c.last_label);
        if (c.last_label) {
            EXPECT_EQ(label("LastTry/DistanceText"), c.last_text);
        }
        const float T = c.stars < 1 ? 100.f : c.stars < 2 ? 200.f : 300.f;
        EXPECT_NEAR(h->carProgressbar->local_position().x, std::floor(c.x) / T * 327.f, 1e-3f);
        EXPECT_FLOAT_EQ(h->carProgressbar->local_position().y, -38.f);
    }
}

// Races on different maps in one run, and drives back and forth: each frame's labels come from the selected
// map's own records and from where the car is now, whatever an earlier map or frame showed.
TEST_F(HudRaceTest, ProgressLabelsFollowTheSelectedMapAndTheCarBothWays) {
    struct Step {
        int map;    // a new race on this map when it differs from the last step's
        int stars;  // that map's stored stars (0: flag 1 at 100, 1: flag 2 at 200)
        int best;   // that map's best distance
        float x;
        std::string finish, best_text;  // best_text empty: the best marker's label is hidden
    } steps[] = {
        {0, 0, 80, 40.f, "60m", "40m"},    {0, 0, 80, 60.f, "40m", "20m"}, {0, 0, 80, 40.f, "60m", "40m"},
        {2, 1, 150, 40.f, "160m", "110m"}, {2, 1, 150, 160.f, "40m", ""},
    };
    int map = -1;
    for (const Step& st : steps) {
        SCOPED_TRACE("map " + std::to_string(st.map) + " x " + std::to_string(st.x));
        if (st.map != map) {
            if (auto* old = game::GameManager::Instance.get()) engine::destroy(old->game_object());
            car->transform()->set_position({0, 0, 0});  // a new race starts short of every flag
            step();
            const std::string n = std::to_string(st.map);
            engine::Preferences::set_int(prefs::selected_level.name, st.map);
            engine::Preferences::set_int("level_stars" + n, st.stars);
            engine::Preferences::set_int("BestDistance" + n, st.best);
            engine::Preferences::set_int("LastDistance" + n, 0);
            GameObject::create("GameManager")->add_component<game::GameManager>();
            step(2);
            map = st.map;
        }
        drive_to(st.x);
        engine::Transform* goals = play_GUI::Instance->goals.get();
        auto label = [&](const std::string& path) {
            return goals->find(path)->game_object()->get_component<engine::Text>()->text();
        };
        EXPECT_EQ(label("Finish/DistanceText"), st.finish);
        EXPECT_EQ(goals->find("HighScore")->game_object()->active_self(), !st.best_text.empty());
        if (!st.best_text.empty()) {
            EXPECT_EQ(label("HighScore/DistanceText"), st.best_text);
        }
    }
}

// What the store says is read again when it changes during a race: a star won moves the target flag and a
// new best moves its row at once; the distance label follows the car's whole metres, both ways.
TEST_F(HudRaceTest, StoreChangedMidRaceAndTheDistanceLabelFollowAtOnce) {
    start_race(0, 80, 0);  // target: flag 1 at 100
    play_GUI* h = play_GUI::Instance.get();
    ASSERT_NE(h, nullptr);
    engine::Transform* goals = h->goals.get();
    auto label = [&](const std::string& path) {
        return goals->find(path)->game_object()->get_component<engine::Text>()->text();
    };
    auto distance = [&] { return h->distance_txt->text(); };
    drive_to(40.4f);
    EXPECT_EQ(label("Finish/DistanceText"), "60m");
    EXPECT_EQ(label("HighScore/DistanceText"), "40m");
    EXPECT_EQ(distance(), "40m");
    drive_to(40.6f);
    EXPECT_EQ(distance(), "41m");
    engine::Preferences::set_int(prefs::level_stars(0).name, 1);  // now aiming at flag 2 at 200
    engine::Preferences::set_int(prefs::best_distance(0).name, 150);
    drive_to(40.6f);
    EXPECT_EQ(label("Finish/DistanceText"), "159m");
    EXPECT_EQ(label("HighScore/DistanceText"), "109m");
    drive_to(12.f);
    EXPECT_EQ(distance(), "12m");
    EXPECT_EQ(label("Finish/DistanceText"), "188m");
}

// The labels the progress display keeps are those of the goals panel it is given now: a label replaced on
// its row, or a whole new panel, shows the distances from the next frame on.
TEST_F(HudRaceTest, GoalLabelsFollowANewLabelAndANewPanel) {
    game::GameManager* m = start_race(0, 80, 0);  // target: flag 1 at 100, best 80
    play_GUI* h = play_GUI::Instance.get();
    ASSERT_NE(h, nullptr);
    auto label_in = [](engine::Transform* panel, const std::string& path) {
        return panel->find(path)->game_object()->get_component<engine::Text>();
    };
    drive_to(40);
    engine::Transform* goals = h->goals.get();
    EXPECT_EQ(label_in(goals, "Finish/DistanceText")->text(), "60m");

    GameObject* row = goals->find("Finish/DistanceText")->game_object();
    engine::destroy(row->get_component<engine::Text>());
    step();
    row->add_component<engine::Text>();
    drive_to(45);
    EXPECT_EQ(label_in(goals, "Finish/DistanceText")->text(), "55m");

    GameObject* copy = engine::instantiate(goals->game_object(), goals->parent());
    m->goals = copy->transform();
    drive_to(50);
    EXPECT_EQ(label_in(copy->transform(), "Finish/DistanceText")->text(), "50m");
    EXPECT_EQ(label_in(copy->transform(), "HighScore/DistanceText")->text(), "30m");
    EXPECT_EQ(label_in(goals, "Finish/DistanceText")->text(), "55m");  // the old panel is left as it was
}

TEST_F(HudRaceTest, FuelMarkerFollowsTheFirstCanAheadInChildOrder) {
    game::GameManager* m = start_race_with_own_cans(1);  // target: flag 2 at 200
    play_GUI* h = play_GUI::Instance.get();
    auto can_at = [&](float x) { return child_at(m, x)->add_component<game::fuel_item>(); };
    game::fuel_item* behind = can_at(20);
    game::fuel_item* beyond = can_at(250);  // first ahead in child order, beyond the target
    game::fuel_item* before = can_at(120);  // nearer, but later in child order
    (void)behind;
    (void)before;
    drive_to(50);
    EXPECT_FALSE(h->fuelProgressbar->game_object()->active_self());
    EXPECT_FALSE(h->goals->find("Fuel")->game_object()->active_self());

    beyond->set_enabled(false);  // a free can in the pool does not count
    drive_to(50.5f);
    ASSERT_TRUE(h->fuelProgressbar->game_object()->active_self());
    EXPECT_NEAR(h->fuelProgressbar->local_position().x, 120.f / 200.f * 327.f, 1e-3f);
    EXPECT_EQ(h->goals->find("Fuel/DistanceText")->game_object()->get_component<engine::Text>()->text(),
              "70m");
}

// The fuel marker follows the manager's children as they change: a can put first, one taken away, one
// whose can component goes, and a child that becomes a can.
TEST_F(HudRaceTest, FuelMarkerFollowsCansAddedReorderedAndTakenAway) {
    game::GameManager* m = start_race_with_own_cans(1);  // target: flag 2 at 200
    play_GUI* h = play_GUI::Instance.get();
    GameObject* near_can = child_at(m, 120);
    near_can->add_component<game::fuel_item>();
    GameObject* far_can = nullptr;
    GameObject* plain = child_at(m, 180);
    const struct {
        const char* what;
        std::function<void()> change;
        std::string shown;  // the marker's label, empty when it is hidden
    } steps[] = {
        {"first can ahead", [] {}, "70m"},
        {"a new can put first",
         [&] {
             far_can = child_at(m, 150);
             far_can->add_component<game::fuel_item>();
             far_can->transform()->set_sibling_index(0);
         },
         "100m"},
        {"that can taken out from under the manager", [&] { far_can->transform()->set_parent(nullptr); },
         "70m"},
        {"the near can's component gone",
         [&] { engine::destroy(near_can->get_component<game::fuel_item>()); }, ""},
        {"a plain child becomes a can", [&] { plain->add_component<game::fuel_item>(); }, "130m"},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        drive_to(50);
        const bool shown = h->fuelProgressbar->game_object()->active_self();
        ASSERT_EQ(shown, !st.shown.empty());
        if (shown) {
            EXPECT_EQ(
                h->goals->find("Fuel/DistanceText")->game_object()->get_component<engine::Text>()->text(),
                st.shown);
        }
    }
}

TEST_F(HudRaceTest, RemainingGoalPanelCountsFlagsAndHidesNearThemAndAfterTheEnd) {
    game::GameManager* m = start_race(3, 0, 0);  // aims at the third flag, so the run goes on past the others
    advance(10.5);                               // the panel comes 10 s into the run
    game::goal_remaining_obj* panel = game::goal_remaining_obj::Instance.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->player.get(), car);

    struct Case {
        float x;
        std::string count, distance;
        bool shown;
    } cases[] = {
        {50, "1", "50m", true},  {81, "1", "19m", false},  {119, "2", "81m", false},  {150, "2", "50m", true},
        {250, "3", "50m", true}, {285, "3", "15m", false}, {40.4f, "1", "60m", true},
    };
    for (const Case& c : cases) {
        car->transform()->set_position({c.x, 0, 0});
        step();
        EXPECT_EQ(panel->stars_count_txt->text(), c.count) << c.x;
        EXPECT_EQ(panel->distance_txt->text(), c.distance) << c.x;
        EXPECT_FLOAT_EQ(panel->transform()->local_scale().x, c.shown ? 1.f : 0.f) << c.x;
    }
    EXPECT_FALSE(m->is_end_game());
    car->transform()->set_position({330, 0, 0});  // past the target flag: the run ends
    step();
    ASSERT_TRUE(m->is_end_game());
    EXPECT_FLOAT_EQ(panel->transform()->local_scale().x, 0.f);
    car->transform()->set_position({50, 0, 0});  // hidden for good, wherever the vehicle goes
    step(3);
    EXPECT_FLOAT_EQ(panel->transform()->local_scale().x, 0.f);
}

TEST_F(HudTest, RemainingGoalPanelDoesNothingUntilItHasItsFlags) {
    GameObject* g = engine::Resources::load("vesk/prefab/effect/goals_remaining_effect");
    ASSERT_NE(g, nullptr);
    GameObject* copy = engine::instantiate(g);
    auto* panel = copy->get_component<game::goal_remaining_obj>();
    const std::string before = panel->distance_txt->text();
    step(3);
    EXPECT_EQ(panel->distance_txt->text(), before);
    EXPECT_FLOAT_EQ(panel->transform()->local_scale().x, 1.f);
}

// The stacked HUD list follows its rows frame by frame: a row hidden or shown restacks the rest and fits the
// list's height, a row moved from outside goes back in its place, and frames in which nothing changed keep
// the layout as it is.
using HudStack = testsupport::EngineFixture;
TEST_F(HudStack, RestacksItsRowsWheneverTheyChange) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    GameObject* list = GameObject::create("List");
    list->transform()->set_parent(canvas->transform(), false);
    auto* list_rect = list->add_component<engine::RectTransform>();
    list_rect->set_anchors({0, 1}, {0, 1});
    list->add_component<engine::Image>();
    auto* stack = list->add_component<game::hud_stack>();
    GameObject* face = GameObject::create("face");
    face->transform()->set_parent(list->transform(), false);
    stack->background = face;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = GameObject::create("row" + std::to_string(i));
        row->transform()->set_parent(list->transform(), false);
        row->add_component<engine::RectTransform>()->set_anchors({0, 1}, {0, 1});
        rows.push_back(row);
    }
    auto y_of = [&](int i) { return rows[i]->get_component<engine::RectTransform>()->anchored_position().y; };
    auto height = [&] { return list_rect->size_delta().y; };
    // padding 10, rows of 30, 3 apart
    step(2);
    EXPECT_FLOAT_EQ(y_of(0), -10);
    EXPECT_FLOAT_EQ(y_of(1), -43);
    EXPECT_FLOAT_EQ(y_of(2), -76);
    EXPECT_FLOAT_EQ(height(), 116);
    const engine::Vec3 settled = rows[2]->transform()->local_position();
    step(2);
    EXPECT_EQ(rows[2]->transform()->local_position(), settled);

    rows[1]->set_active(false);
    step(1);
    EXPECT_FLOAT_EQ(y_of(0), -10);
    EXPECT_FLOAT_EQ(y_of(2), -43);
    EXPECT_FLOAT_EQ(height(), 83);

    step(2);
    rows[2]->get_component<engine::RectTransform>()->set_anchored_position({0, -300});
    step(1);
    EXPECT_FLOAT_EQ(y_of(2), -43);

    for (GameObject* row : rows) row->set_active(false);
    step(1);
    EXPECT_FLOAT_EQ(height(), 0);
    EXPECT_FALSE(face->active_self());
    EXPECT_FALSE(list->get_component<engine::Image>()->enabled());

    rows[1]->set_active(true);
    step(1);
    EXPECT_FLOAT_EQ(y_of(1), -10);
    EXPECT_FLOAT_EQ(height(), 50);
    EXPECT_TRUE(face->active_self());
    EXPECT_TRUE(list->get_component<engine::Image>()->enabled());

    // The list resized from outside takes its fitted height again; a row added later joins the stack.
    step(2);
    list_rect->set_size_delta({list_rect->size_delta().x, 500});
    step(1);
    EXPECT_FLOAT_EQ(height(), 50);
    step(2);
    GameObject* added = GameObject::create("row3");
    added->transform()->set_parent(list->transform(), false);
    added->add_component<engine::RectTransform>()->set_anchors({0, 1}, {0, 1});
    step(1);
    EXPECT_FLOAT_EQ(added->get_component<engine::RectTransform>()->anchored_position().y, -43);
    EXPECT_FLOAT_EQ(height(), 83);
}

}  // namespace
