/*
 * Plays the first visits to the home screen through pointer and key events, then checks the
 * panels, the stored preferences, the analytics events and the log. A test writes its preferences
 * first and then calls open_home, because they decide whether the tutorial, the welcome gift or
 * neither comes up. The lookups tutorial() and gift() search the live objects at each call, so a
 * null result means that the panel is not there at that moment. Clicks are found by name or path
 * on the current screen, so the order of the clicks in a test matters: each one needs the panel
 * that the previous one opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/TutorialContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/first_bonus_GUI.h"
#include "game/flow/help_GUI.h"
#include "game/flow/home_GUI.h"
#include "game/flow/settings_GUI.h"
#include "game/flow/tutorial_GUI.h"
#include "game/garage/UpgradeCar.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/receive_GUI_popup.h"
#include "support/EngineFixture.h"
#include "support/VehicleLikeness.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::first_bonus_GUI;
using game::tutorial_GUI;

// The first home visits as the player makes them: the tutorial's controls, the welcome gift and help,
// all reached by pointer clicks.
class FirstVisitTest : public testsupport::ServicesFixture {
protected:
    // The real content is registered on top of the base fixture. Tests that loop over independent
    // cases call TearDown and SetUp themselves, so everything a case replaces or stores has to
    // come after this has run.
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
    }

    // Calling it again in the same test is the next visit: the scene is loaded anew while the
    // preferences stay. A failed ASSERT in here leaves only this helper and not the test, which is
    // why the tests check the panel pointers again before they use them.
    void open_home() {
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
        ASSERT_NE(game::home_GUI::Instance.get(), nullptr);
    }

    // A press and a release on the middle of the first active object at `path` (a name or the end of a
    // path), one frame apart.
    void click(const std::string& path) {
        // Filled in by locate; when nothing active is found the helper returns before a pointer
        // event is sent.
        engine::Vec2 p;
        ASSERT_TRUE(engine::EventSystem::locate(path, p)) << path;
        eng->input().pointer_event(3, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(3, p, engine::PointerPhase::Up);
        step();
    }
    // Clicks by the full path instead of the bare name, so that an object elsewhere with the same
    // name, such as another panel's close_btn, is not taken for it.
    void click(GameObject* g) {
        ASSERT_NE(g, nullptr);
        click(path_of(g));
    }
    // A control of the tutorial; the names of steps 2 and 3 repeat, so the showing group's is used.
    void tap(const std::string& control) {
        tutorial_GUI* t = tutorial();
        ASSERT_NE(t, nullptr);
        // Only a group that is active itself is searched, and the first hit returns, so one tap
        // sends one click at most. With step 3 showing, "gas_btn" therefore means the button of
        // step 3 and not the hidden one of step 2.
        for (GameObject* g : {t->group_gas_brake.get(), t->group_gas_air.get(), t->group_brake_air.get()})
            if (engine::Transform* found = g->active_self() ? g->transform()->find(control) : nullptr)
                return click(found->game_object());
        // A control that no showing group holds is looked up by its name on the whole screen.
        click(control);
    }

    // Walks from the object up to its root and puts each parent's name in front: a close_btn under
    // panel under a root named A gives "/A/panel/close_btn".
    static std::string path_of(GameObject* g) {
        std::string p = g->name();
        for (engine::Transform* t = g->transform()->parent(); t; t = t->parent())
            p = t->game_object()->name() + "/" + p;
        return "/" + p;
    }

    static tutorial_GUI* tutorial() { return engine::find_object_of_type<tutorial_GUI>(); }
    static first_bonus_GUI* gift() { return engine::find_object_of_type<first_bonus_GUI>(); }

    // Which step group shows: 1, 2, 3, or 0 for none (-1 when several do).
    static int step_shown() {
        tutorial_GUI* t = tutorial();
        if (!t) return 0;
        int shown = 0;
        const GameObject* groups[] = {t->group_gas_brake.get(), t->group_gas_air.get(),
                                      t->group_brake_air.get()};
        // The first active group sets its number and any further one turns the result into -1.
        // With groups 1 and 3 active the value goes 0, 1, 1, -1; as -1 is not zero, it would also
        // stay -1 after another active group.
        for (int i = 0; i < 3; ++i)
            if (groups[i]->active_self()) shown = shown ? -1 : i + 1;
        return shown;
    }
    // Also false when there is no tutorial at all, so a test that expects false has to assert the
    // tutorial's presence separately.
    static bool close_shown() { return tutorial() && tutorial()->close_btn->active_in_hierarchy(); }
    // Counts the turns a car still has to finish: the tests expect 1 while a turn is under way or
    // waiting and 0 once it has ended.
    static std::size_t turns(const engine::Ref<GameObject>& car) {
        return car->get_components<game::effect_rotate>().size();
    }

    // The key is held for one frame and released for another, so both the press and the release
    // are seen.
    void back_key() {
        press(engine::Key::Escape);
        step();
        release(engine::Key::Escape);
        step();
    }

    // A returning player replays the tutorial from the settings' help.
    void replay_from_help() {
        // Needs the home screen open with nothing over it. Each click opens the panel that holds
        // the next button, so the three cannot change places.
        click("settings_btn");
        click("help_btn");
        click("tutorial_btn");
        advance(1);  // the panel has popped in
    }
};

// ---- steps ----

TEST_F(FirstVisitTest, GasAndBrakeOnlyReportInStepOneThenSwitchBetweenStepsTwoAndThree) {
    open_home();
    ASSERT_NE(tutorial(), nullptr) << "a new player is shown the tutorial";
    EXPECT_EQ(step_shown(), 1);
    // The rows are one continuous walk, each starting from the step the row before it left, so
    // they cannot be reordered or run alone. In step 1 a pedal reports its press and the step
    // stays; later the press is reported first and the step second, and gas pressed in step 2
    // reports step_2 once more.
    struct Case {
        const char* control;
        int step;
        std::vector<std::string> reports;
    } cases[] = {
        {"brake_btn", 1, {"press_brake"}},
        {"gas_btn", 1, {"press_gas"}},
        {"next_btn", 2, {"step_2"}},
        {"brake_btn", 3, {"press_brake", "step_3"}},
        {"gas_btn", 2, {"press_gas", "step_2"}},
        {"gas_btn", 2, {"press_gas", "step_2"}},
        {"refresh_btn", 1, {"step_1", "refresh"}},
        {"brake_btn", 1, {"press_brake"}},  // step 2 was reached, but step 1 shows again
        {"next_btn", 2, {"step_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " to step " + std::to_string(c.step));
        // Emptied before each tap, so that the comparison below sees the reports of this tap alone
        // and in their order.
        fakes.analytics->events.clear();
        tap(c.control);
        EXPECT_EQ(step_shown(), c.step);
        EXPECT_EQ(messages("tutorial"), c.reports);
    }
}

// A pedal held down reads as pressed: it sinks and darkens as long as the finger stays, and comes back
// when it lifts.
TEST_F(FirstVisitTest, AHeldPedalSinksAndDarkensUntilReleased) {
    open_home();
    ASSERT_NE(tutorial(), nullptr);
    advance(1);  // the panel has popped in
    GameObject* gas = GameObject::find("gas_btn");
    ASSERT_NE(gas, nullptr);
    auto* face = gas->get_component<engine::Image>();
    // The centre is read straight from the rect here, so the layout has to be up to date first.
    engine::EventSystem::layout_all();
    const engine::Vec2 p = gas->get_component<engine::RectTransform>()->screen_center();
    // Down and Up are sent by hand because the checks between them need the finger still on the
    // pedal, which click would already have lifted.
    eng->input().pointer_event(5, p, engine::PointerPhase::Down);
    step();
    // The pressed look is held only to upper bounds, which leaves its exact strength free, while
    // the look after release has to be back at exactly 1.
    EXPECT_LT(gas->transform()->local_scale().x, 0.95f);
    EXPECT_LT(face->tint().r, 0.8f);
    eng->input().pointer_event(5, p, engine::PointerPhase::Up);
    step();
    EXPECT_FLOAT_EQ(gas->transform()->local_scale().x, 1.f);
    EXPECT_FLOAT_EQ(face->tint().r, 1.f);
}

TEST_F(FirstVisitTest, GoingBackAndForthTurnsEachVehicleOnceNoseUpOnGasAndNoseDownOnBrake) {
    open_home();
    tutorial_GUI* t = tutorial();
    ASSERT_NE(t, nullptr);
    tap("next_btn");
    // Starting from step 2, the taps lead to steps 3, 2, 3 and 2. Step 2 is thus entered three
    // times and step 3 twice, yet each car must carry a single turn; a second effect_rotate on the
    // same car would show up in the counts below.
    for (const char* control : {"brake_btn", "gas_btn", "brake_btn", "gas_btn"}) tap(control);
    EXPECT_EQ(turns(t->car_for_gas_air), 1u);
    EXPECT_EQ(turns(t->car_for_brake_air), 1u);
    // A turn runs only while its step shows: step 2's, then step 3's, each carried on from where it was.
    advance(2);
    EXPECT_EQ(turns(t->car_for_gas_air), 0u);
    EXPECT_EQ(turns(t->car_for_brake_air), 1u);
    // Coming back to step 3 resumes the waiting turn and adds no other, hence still 1 here and 0
    // after two more seconds.
    tap("brake_btn");
    EXPECT_EQ(turns(t->car_for_brake_air), 1u);
    advance(2);
    EXPECT_EQ(turns(t->car_for_brake_air), 0u);
    // The turns end one step past their end angles: 25 one-degree steps up, 25 down from a full turn.
    EXPECT_NEAR(game::read_back_angle(t->car_for_gas_air->transform()->local_rotation()), 26.f, 1e-3f);
    // Counted down from 360: 25 steps give 335 and the one beyond gives 334, the mirror image of
    // the 26 degrees of the other car.
    EXPECT_NEAR(game::read_back_angle(t->car_for_brake_air->transform()->local_rotation()), 334.f, 1e-3f);
}

// Every step pictures the vehicle of the first race as the race draws it, drawn by the time it shows.
TEST_F(FirstVisitTest, EachStepShowsTheFirstVehicleAsTheRaceDrawsIt) {
    open_home();
    tutorial_GUI* t = tutorial();
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* control;  // tapped to reach the step, none for the first
        int step;
    } cases[] = {{nullptr, 1}, {"next_btn", 2}, {"brake_btn", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        if (c.control) tap(c.control);
        ASSERT_EQ(step_shown(), c.step);
        // Ordered by step, so the group of step n is at index n - 1.
        const GameObject* groups[] = {t->group_gas_brake.get(), t->group_gas_air.get(),
                                      t->group_brake_air.get()};
        engine::Transform* car = groups[c.step - 1]->transform()->find("stage/car");
        ASSERT_NE(car, nullptr);
        auto* img = car->game_object()->get_component<engine::Image>();
        ASSERT_TRUE(img && img->sprite()) << "no picture on a showing step";
        const testsupport::Resemblance seen = testsupport::most_like(*img->sprite());
        // Both checks are needed: the index says which vehicle the picture is closest to, and the
        // bound on likeness rejects a picture that is merely less unlike the first vehicle than
        // the others.
        EXPECT_EQ(seen.vehicle, 0u);
        EXPECT_GE(seen.likeness, 0.9) << "the race draws the first vehicle otherwise";
    }
}

// ---- the close control ----

TEST_F(FirstVisitTest, OnlyAPlayerWhoPlayedTheTutorialMayCloseIt) {
    // Only a stored 1 counts as played; 2 is treated like 0. The closable row has to stay last,
    // because the checks after the loop go on with the tutorial and the settings it leaves open.
    struct Case {
        int stored;
        bool closable;
    } cases[] = {{0, false}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::set_int(prefs::tutorial_show.name, c.stored);
        // Marks the gift as taken. Without it the row with a played tutorial would meet the
        // welcome gift on the home screen.
        Preferences::set_int(prefs::is_first_bonus.name, 1);
        open_home();
        if (c.closable) {
            EXPECT_EQ(tutorial(), nullptr) << "a returning player goes straight home";
            replay_from_help();
        }
        ASSERT_NE(tutorial(), nullptr);
        EXPECT_EQ(close_shown(), c.closable);
        EXPECT_EQ(step_shown(), 1);
        if (!c.closable) {
            back_key();
            EXPECT_NE(tutorial(), nullptr) << "the back key does not close it either";
        }
    }
    // The close control puts the player back where help was asked for.
    click(tutorial()->close_btn.get());
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_TRUE(game::settings_GUI::Instance->game_object()->active_self());
    EXPECT_FALSE(engine::find_object_of_type<game::help_GUI>());
    // So does the back key, which closes the settings with it.
    click("help_btn");
    click("tutorial_btn");
    ASSERT_NE(tutorial(), nullptr);
    back_key();
    EXPECT_EQ(tutorial(), nullptr);
}

TEST_F(FirstVisitTest, HelpReplaysTheTutorialOverTheSettings) {
    past_first_visits();
    open_home();
    click("settings_btn");
    click("help_btn");
    // Fetched before the tutorial opens and read afterwards, which works because help is hidden
    // and not destroyed while the tutorial shows.
    game::help_GUI* help = engine::find_object_of_type<game::help_GUI>();
    ASSERT_NE(help, nullptr);
    click("tutorial_btn");
    EXPECT_FALSE(help->game_object()->active_self());
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_TRUE(close_shown());
    // Its controls answer although the settings popup is still open on the popup root.
    tap("next_btn");
    EXPECT_EQ(step_shown(), 2);
}

// ---- play ----

TEST_F(FirstVisitTest, PlayStartsTheFirstRaceOnTheFirstMapWithTheFirstVehicle) {
    struct Case {
        const char* name;
        bool from_help;      // a returning player, with the settings popup open behind
        bool without_panel;  // the home screen lost its upgrade panel
    } cases[] = {
        {"first visit", false, false}, {"from help", true, false}, {"no upgrade panel", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh fixture. The first pass takes down what the test framework had
        // set up, and the framework takes down the last one. The preferences must follow SetUp and
        // precede open_home.
        TearDown();
        SetUp();
        Preferences::set_int(prefs::tutorial_show.name, c.from_help ? 1 : 0);
        Preferences::set_int(prefs::is_first_bonus.name, 1);
        // The player had chosen map 3 with vehicle 2 before.
        Preferences::set_int(prefs::selected_level.name, 3);
        Preferences::set_int(prefs::last_show_index_map.name, 3);
        Preferences::set_int(prefs::selected_car.name, 2);
        open_home();
        if (c.from_help) replay_from_help();
        if (c.without_panel) {
            // The frame that follows lets the destruction take effect before play_btn is tapped.
            engine::destroy(game::HomeManager::Instance()->upgradeCarPanel.get());
            step();
        }
        tap("next_btn");
        // Drops the step_2 report and everything before it, leaving only what play_btn sends.
        fakes.analytics->events.clear();
        tap("play_btn");

        // The fallback of -1 tells a key without a value apart from a stored 0, which is the
        // expected result for the level, the car and the map.
        EXPECT_EQ(Preferences::get_int(prefs::tutorial_show.name, -1), 1);
        EXPECT_EQ(Preferences::get_int(prefs::selected_level.name, -1), 0);
        EXPECT_EQ(Preferences::get_int(prefs::selected_car.name, -1), 0);
        EXPECT_EQ(Preferences::get_int(prefs::last_show_index_map.name, -1), 0)
            << "the race-end events report map 0";
        EXPECT_EQ(Preferences::get_int(prefs::is_fist_time_play.name, -1), 1);
        EXPECT_EQ(Log::contains("tutorial_GUI: no upgrade panel, the race starts without it"),
                  c.without_panel);
        // The settings exist only if they were opened; where they do, starting the race must have
        // hidden them.
        if (game::settings_GUI* s = game::settings_GUI::Instance.get()) {
            EXPECT_FALSE(s->game_object()->active_self());
        }
        // Guards the calls to back() below, which are undefined on an empty vector. The tutorial's
        // own event has to come last, after the two play events for level and vehicle.
        ASSERT_FALSE(fakes.analytics->events.empty());
        EXPECT_EQ(fakes.analytics->events.back().name, "tutorial");
        EXPECT_EQ(messages("tutorial").back(), "play");
        EXPECT_EQ(messages("play"), (std::vector<std::string>{"level_0", "vehicle_0"}));
        // Waits at most ten frames for the scene change and demands the overlay in every frame
        // still spent in Home. If the change does not come in time, the scene name check after the
        // loop fails.
        for (int i = 0; i < 10 && engine::SceneManager::active_scene_name() == "Home"; ++i) {
            EXPECT_TRUE(game::loading_GUI_v1::Instance->game_object()->active_self()) << "the overlay is up";
            step();
        }
        EXPECT_EQ(engine::SceneManager::active_scene_name(), "Level0-1");
    }
}

// ---- the welcome gift ----

TEST_F(FirstVisitTest, TheWelcomeGiftPaysOnceMostlyInGoldAndRaisesTheLevel) {
    Preferences::set_int(prefs::tutorial_show.name, 1);
    open_home();
    first_bonus_GUI* g = gift();
    ASSERT_NE(g, nullptr) << "the first visit after the tutorial";
    EXPECT_EQ(g->reward_txt->text(), "10 GOLD + 10.0K COINS");
    EXPECT_EQ(game::home_GUI::Instance->level_txt->text(), "LEVEL 0");

    click("get_btn");
    EXPECT_EQ(Preferences::get_int(prefs::is_first_bonus.name, 0), 1);
    EXPECT_EQ(gift(), nullptr);
    EXPECT_FLOAT_EQ(game::economy_helper::get_hard(), 10.f);
    // The wallet keeps the coins as text without a fraction, while the receipt below carries the
    // unrounded 10000.0024.
    EXPECT_EQ(Preferences::get_string(prefs::soft_currency.name, ""), "10000");
    EXPECT_FLOAT_EQ(game::economy_helper::get_earned_usd(), 0.9f);
    game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get();
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(receipt->game_object()->active_self());
    EXPECT_EQ(receipt->message_txt->text(), "Welcome gift from Durnick Game.");
    EXPECT_EQ(receipt->gold_amount, 10.f);
    EXPECT_EQ(receipt->gold_image_index, 1);
    EXPECT_NEAR(receipt->coin_amount, 10000.0024, 1e-3);
    EXPECT_EQ(receipt->coin_image_index, 0);
    // Experience follows the earned value: 0.9 at 24000 per unit makes 21600, which is enough to
    // lift the player from level 0 to level 1.
    EXPECT_EQ(receipt->exp_amount, 21600.f);
    EXPECT_EQ(game::home_GUI::Instance->level_txt->text(), "LEVEL 1");

    click("ok_btn");
    advance(3);
    open_home();
    EXPECT_EQ(gift(), nullptr);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FLOAT_EQ(game::economy_helper::get_hard(), 10.f) << "paid once";
}

TEST_F(FirstVisitTest, AGiftPutAsideIsOfferedAgainOnTheNextVisit) {
    Preferences::set_int(prefs::tutorial_show.name, 1);
    // Both ways out run on the same preferences, so the second pass also proves that the first
    // left the gift on offer; the visit after the loop proves it for the back key.
    for (const char* dismiss : {"close", "back key"}) {
        SCOPED_TRACE(dismiss);
        open_home();
        ASSERT_NE(gift(), nullptr);
        advance(1);  // the panel has popped in
        if (std::string(dismiss) == "close")
            click(path_of(gift()->game_object()) + "/panel/close_btn");
        else
            back_key();
        EXPECT_EQ(gift(), nullptr);
        EXPECT_EQ(Preferences::get_int(prefs::is_first_bonus.name, 0), 0);
        EXPECT_EQ(game::economy_helper::get_hard(), 0.f) << "nothing is paid";
    }
    open_home();
    EXPECT_NE(gift(), nullptr);
}

// ---- bad input ----

TEST_F(FirstVisitTest, AMissingTemplateIsLoggedAndTheHomeVisitGoesOn) {
    struct Case {
        const char* path;
        // Chooses which panel the visit asks for: 0 brings up the tutorial, 1 goes past it to the
        // gift, whose preference is still unset.
        int tutorial_done;
    } cases[] = {{"vesk/prefab/racing/tutorial", 0}, {"vesk/prefab/popup/first_bonus_GUI", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        // Has to come after SetUp, which registers the real template under the same path, and
        // before open_home, which asks for it.
        engine::Resources::register_template(c.path, [] { return static_cast<GameObject*>(nullptr); });
        Preferences::set_int(prefs::tutorial_show.name, c.tutorial_done);
        open_home();
        click("Canvas/Home/TabBar/item_garage");
        EXPECT_TRUE(game::HomeManager::Instance()->vehiclePanel->active_self()) << "the home screen answers";
        // Puts the real templates back in place of the null one. The EXPECT above does not leave
        // the test when it fails, so this line is still reached.
        content::register_tutorial_templates();
        EXPECT_TRUE(Log::contains(std::string("resources_controller_v1: no template at ") + c.path));
        EXPECT_EQ(tutorial(), nullptr);
        EXPECT_EQ(gift(), nullptr);
    }
}

}  // namespace
