/*
 * Tests when a badge is due, how its picture comes and goes, and how the home screen shows it. The
 * first group asks the static rule directly after setting player state. The second puts badges on
 * plain objects and follows the registry, the picture and its pulse. The third loads the Home
 * scene and works it through pointer clicks. Player state changes through static setters and does
 * not redraw a badge by itself, so a test sets state, triggers a refresh, tab change or scene
 * load, and then steps frames before it looks. Toggled badges are the exception, as they follow
 * the state each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/BadgeContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/economy_helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/HomeManager.h"
#include "game/flow/badge_sign_UI.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_GUI.h"
#include "game/flow/settings_GUI.h"
#include "game/flow/tab_manager.h"
#include "game/garage/UpgradeCar.h"
#include "game/garage/vehicle_selector.h"
#include "game/race/GameManager.h"
#include "game/ui/badge_sign.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/effect_zoom_v1.h"
#include "game/ui/share_GUI.h"
#include "tests/game/services_fixture.h"

namespace {

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::badge_sign;
using game::badge_sign_manager;
using game::badge_type;

// Name of a picture made from the template. A toggled badge's picture has another name, so finding
// no child of this name also proves that no second picture was made there.
constexpr const char* kPicture = "badge_sign(Clone)";

// Some line of the log holds `part`.
bool logged(const std::string& part) {
    // A substring match, so a test can quote just the telling part of a message.
    for (const std::string& line : Log::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Puts the player at a row of the level table.
void reach_level(int level) {
    // The level is not set directly but follows from the money earned. Setting exactly the row's
    // required total is enough to reach that row, so the bound is inclusive. `level` must be a
    // valid row index.
    game::economy_helper::set_earned_usd(game::economy_helper::level_table()[level].usd_request_total);
    // A fatal assertion in a helper ends only the helper. The calling test runs on, with the
    // failure recorded.
    ASSERT_EQ(game::economy_helper::get_current_level().level, level);
}

// ---- the rules of the kinds, with no screen around ----

class BadgeRuleTest : public testsupport::ServicesFixture {};

TEST_F(BadgeRuleTest, KindsWithoutAConditionAndUnknownKinds) {
    // Kinds are plain ints here so that the table can also hold values such as -1 and 99, which
    // must give false.
    struct Case {
        int kind;
        bool needed;
    } cases[] = {{0, true}, {6, true}, {4, false}, {5, false}, {15, false}, {-1, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(badge_sign::is_needed(static_cast<badge_type>(c.kind)), c.needed);
    }
}

TEST_F(BadgeRuleTest, SettingsAndRateShowFromTheFifthFinishedRunUntilTheRateTaskIsDone) {
    struct Case {
        int finished;
        bool rated;
        // 4 and 5 sit on either side of the threshold, 40 shows that there is no upper limit up to
        // there, and the last row shows that a finished rate task outweighs the run count.
        bool needed;
    } cases[] = {{0, false, false}, {4, false, false}, {5, false, true}, {40, false, true}, {5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.finished) + (c.rated ? " rated" : ""));
        game::GameManager::set_count_play_finish(c.finished);
        game::settings_GUI::rate_sm.set_is_done(c.rated);
        for (badge_type kind : {badge_type::SETTINGS, badge_type::RATE})
            EXPECT_EQ(badge_sign::is_needed(kind), c.needed);
    }
}

TEST_F(BadgeRuleTest, NitroShowsBelowTwoUpToLevelOneAndBelowThreeAbove) {
    struct Case {
        int level, stock;
        // The same stock of 2 gives both answers: at level 1 it is not below 2, so no badge; at
        // level 2 it is below 3, so the badge is due. Levels 1 and 2 are the two sides of the
        // switch.
        bool needed;
    } cases[] = {{1, 2, false}, {1, 1, true}, {0, 2, false}, {2, 2, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.stock));
        reach_level(c.level);
        game::game_controller::set_NO2_amount(c.stock);
        EXPECT_EQ(badge_sign::is_needed(badge_type::NO2), c.needed);
    }
}

TEST_F(BadgeRuleTest, ExperienceShowsAnUnseenGainAndNoTabCountsAsActiveWithoutATabBar) {
    EXPECT_FALSE(badge_sign::is_needed(badge_type::EXP)) << "a fresh player has seen the gain of level 0";
    reach_level(1);
    // A last seen gain of 1 differs from the gain of level 1, so there is something new to look
    // at. Storing the current level's own percentage below makes the two equal and ends the need.
    game::economy_helper::set_last_view_gain(1);
    EXPECT_TRUE(badge_sign::is_needed(badge_type::EXP));
    game::economy_helper::set_last_view_gain(game::economy_helper::get_current_level().gain_percent);
    EXPECT_FALSE(badge_sign::is_needed(badge_type::EXP));
    // No tab bar exists in this test, so these static queries must cope with having no instance
    // and answer false.
    EXPECT_FALSE(game::tab_manager::is_map_active());
    EXPECT_FALSE(game::tab_manager::is_garage_active());
    EXPECT_FALSE(game::tab_manager::is_level_active());
}

// The garage and map kinds read the home screen's panels: with none open, none is needed, even after the
// first race and with every coin. (That they wait for the first race is checked on the home screen.)
TEST_F(BadgeRuleTest, GarageAndMapKindsAreFalseWithNoHomeScreen) {
    // Plenty of coins and a finished first race rule out the other reasons for false, which leaves
    // the absent home screen as the cause.
    game::economy_helper::set_soft(1e12);
    game::UpgradeCar::set_is_fist_time_play(false);
    for (badge_type kind : {badge_type::MAP, badge_type::MAP_ITEM, badge_type::GARAGE, badge_type::GARAGE_UNLOCK,
                            badge_type::GARAGE_UPGRADE})
        EXPECT_FALSE(badge_sign::is_needed(kind)) << static_cast<int>(kind);
}

// ---- badges on plain objects: registry, picture, pulse ----

class BadgeTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Templates are registered before any badge exists, because a badge builds its picture
        // from the registered template when it starts. The popup root is left out here so that a
        // test can also run without a registry.
        content::register_badge_template();
        content::register_popup_templates();
        canvas = GameObject::create("Canvas");
        canvas->add_component<engine::Canvas>();
        GameObject::create("resources_controller")->add_component<game::resources_controller_v1>();
    }

    // Call this before the first step after adding badges: the registry sits on the popup root,
    // and a badge that starts without it is not registered.
    void with_popup_root() {
        content::create_popup_root();
        ASSERT_NE(game::share_GUI::Instance.get(), nullptr);
    }

    // A button-like object carrying a badge of `kind`, started.
    badge_sign* badge_on(const std::string& name, badge_type kind) {
        // The scene object owns the returned component, so the pointer is good only until that
        // object or component is destroyed. Tests step a frame before they expect a picture.
        GameObject* g = GameObject::create(name);
        g->transform()->set_parent(canvas->transform());
        badge_sign* b = content::add_badge(g, kind);
        return b;
    }
    // Destruction takes effect at the end of the frame, so a picture already marked for it can
    // still be found as a child. It counts as gone here. The lookup result is checked before use
    // because no child may match.
    static bool has_picture(const badge_sign* b) {
        GameObject* p = b->game_object()->transform()->find(kPicture)
                            ? b->game_object()->transform()->find(kPicture)->game_object()
                            : nullptr;
        return p && !p->is_destroy_pending();
    }
    // Gives 0 both when there is no registry and when it has no list yet, so a test need not tell
    // the two apart.
    static std::size_t registered() {
        badge_sign_manager* r = badge_sign_manager::Instance();
        return r && r->list_working ? r->list_working->size() : 0;
    }

    // Parent of the objects made by badge_on, which is why lookups by path start with "Canvas/".
    GameObject* canvas = nullptr;
};

TEST_F(BadgeTest, ThePictureIsMadeUnderTheBadgeWhileNeededAndDestroyedWhenNot) {
    with_popup_root();
    // Five finished runs is the smallest count at which the rate kind is due.
    game::GameManager::set_count_play_finish(5);
    badge_sign* rate = badge_on("rate_btn", badge_type::RATE);
    step();
    ASSERT_TRUE(has_picture(rate));
    // sign_UI is a reference that reads as empty once the picture is destroyed, which is checked
    // after the refresh below.
    GameObject* picture = rate->sign_UI.get();
    EXPECT_EQ(picture->transform()->parent(), rate->transform());
    EXPECT_NE(picture->get_component<game::badge_sign_UI>(), nullptr);

    game::settings_GUI::rate_sm.set_is_done(true);
    // Several frames pass with the rule already false, to show that the picture does not follow
    // the state on its own.
    step(3);
    EXPECT_TRUE(has_picture(rate)) << "only a refresh redraws it";
    badge_sign_manager::refresh_sign(badge_type::ALL);
    step();
    EXPECT_FALSE(has_picture(rate));
    EXPECT_FALSE(rate->sign_UI);

    game::settings_GUI::rate_sm.set_is_done(false);
    // Refreshing by the badge's own kind must work as well as ALL, and must build a picture again
    // after the earlier one was destroyed.
    badge_sign_manager::refresh_sign(badge_type::RATE);
    step();
    EXPECT_TRUE(has_picture(rate)) << "a new one";
}

TEST_F(BadgeTest, RegisteringTwiceKeepsOneEntryAndTheRegistryLivesOnThePopupRoot) {
    with_popup_root();
    // The video kind is due without any player state, so these badges need no set-up beyond the
    // popup root.
    badge_sign* a = badge_on("a", badge_type::VIDEO);
    step();
    EXPECT_EQ(badge_sign_manager::Instance()->game_object(), game::share_GUI::Instance->game_object());
    // The badge registered itself when it started, so these are the second and third attempts for
    // the same object, and the count must stay at 1.
    badge_sign_manager::add(a->game_object());
    badge_sign_manager::add(a->game_object());
    EXPECT_EQ(registered(), 1u);
    badge_on("b", badge_type::VIDEO);
    step();
    EXPECT_EQ(registered(), 2u);
}

TEST_F(BadgeTest, ARefreshOfOneKindRedrawsOnlyThatKind) {
    with_popup_root();
    // At level 2 the nitro badge is due below 3. The first check, that no picture is there,
    // therefore also relies on the starting stock being at least 3.
    reach_level(2);
    badge_sign* no2 = badge_on("NO2_buy_btn", badge_type::NO2);
    badge_sign* rate = badge_on("rate_btn", badge_type::RATE);
    step();
    ASSERT_FALSE(has_picture(no2));
    ASSERT_FALSE(has_picture(rate));

    // Both kinds become due at once, but just one is refreshed. The rate badge staying bare shows
    // that the walk filters by kind and that its rule is not looked at until its own turn.
    game::game_controller::set_NO2_amount(0);
    game::GameManager::set_count_play_finish(9);
    badge_sign_manager::refresh_sign(badge_type::NO2);
    step();
    EXPECT_TRUE(has_picture(no2));
    EXPECT_FALSE(has_picture(rate));
    badge_sign_manager::refresh_sign(badge_type::ALL);
    step();
    EXPECT_TRUE(has_picture(rate));
}

TEST_F(BadgeTest, WithNoPopupRootNothingIsRegisteredAndBadgesStillDrawWhenTheyStart) {
    badge_sign* video = badge_on("video_btn", badge_type::VIDEO);
    step();
    EXPECT_EQ(badge_sign_manager::Instance(), nullptr);
    EXPECT_TRUE(has_picture(video));
    // With no registry, refreshing and removing must be harmless no-ops, and the picture drawn at
    // start must stay.
    badge_sign_manager::refresh_sign(badge_type::ALL);
    badge_sign_manager::remove(video->game_object());
    step();
    EXPECT_TRUE(has_picture(video));
}

TEST_F(BadgeTest, BadgesThatGoDuringAWalkAreSkippedAndLeaveTheList) {
    with_popup_root();
    badge_sign* first = badge_on("first", badge_type::VIDEO);
    badge_sign* gone = badge_on("gone", badge_type::VIDEO);
    badge_sign* last = badge_on("last", badge_type::VIDEO);
    step();
    ASSERT_EQ(registered(), 3u);

    // Destroying is deferred, so the refresh that follows walks a list that still holds a dying
    // object. The second refresh, a frame later, walks it when the object is really gone.
    engine::destroy(gone->game_object());
    badge_sign_manager::refresh_sign(badge_type::ALL);  // the object is still there until the frame ends
    step();
    badge_sign_manager::refresh_sign(badge_type::ALL);
    EXPECT_EQ(registered(), 2u);

    // A badge component taken off its button takes its picture along.
    ASSERT_TRUE(has_picture(first));
    // Destroys the component, not its object: the button must stay while the picture and the
    // registry entry go. Of the three entries, one left with its object and one leaves here, so 1
    // remains.
    engine::destroy(first);
    step(2);
    EXPECT_EQ(GameObject::find("Canvas/first/" + std::string(kPicture)), nullptr);
    EXPECT_NE(GameObject::find("Canvas/first"), nullptr);
    EXPECT_EQ(registered(), 1u);
    EXPECT_TRUE(has_picture(last));
}

TEST_F(BadgeTest, AToggledPictureIsOnlyShownOrHiddenAndFollowsTheStateEveryFrame) {
    with_popup_root();
    game::GameManager::set_count_play_finish(0);
    GameObject* home = GameObject::create("home_btn");
    home->transform()->set_parent(canvas->transform());
    badge_sign* b = content::add_toggled_badge(home, badge_type::RATE);
    // The toggled picture exists as soon as the badge is added, before any frame has run. It is
    // kept for good and only switched on and off.
    GameObject* picture = b->sign_UI.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "badge_sign_gameover");
    step();
    EXPECT_FALSE(picture->active_self());

    game::GameManager::set_count_play_finish(5);
    step();
    EXPECT_TRUE(picture->active_self()) << "no refresh call needed";
    // Dropping the count back to 0 makes the rule false again, so the hiding direction is tested
    // too, without a refresh.
    game::GameManager::set_count_play_finish(0);
    step();
    EXPECT_FALSE(picture->active_self());
    EXPECT_EQ(b->sign_UI.get(), picture) << "the same picture throughout";
    // The usual template picture must not be built beside the toggled one.
    EXPECT_EQ(home->transform()->find(kPicture), nullptr);
}

// No badge picture registered: content that lacks it.
TEST_F(BadgeRuleTest, AMissingPictureTemplateIsLoggedAndNothingIsDrawn) {
    // Registrations last for the process: whether or not an earlier case registered the picture, its path
    // builds nothing here, and the real picture is registered again for the cases after this one.
    const std::string path = std::string(game::resources_controller_v1::PREFAB_ROOT) + badge_sign::kTemplatePath;
    // Registering a path again replaces its builder. This one returns null, which stands for
    // content without the picture.
    engine::Resources::register_template(path, []() -> GameObject* { return nullptr; });
    // The destructor runs however the test is left, including by an early return from a failed
    // assertion, so the process-wide registration is always put back.
    struct Restore {
        ~Restore() { content::register_badge_template(); }
    } restore;
    content::create_popup_root();
    GameObject::create("resources_controller")->add_component<game::resources_controller_v1>();
    GameObject* g = GameObject::create("video_btn");
    badge_sign* b = content::add_badge(g, badge_type::VIDEO);
    step();
    EXPECT_FALSE(b->sign_UI);
    EXPECT_TRUE(g->transform()->children().empty());
    EXPECT_TRUE(logged("no template at vesk/prefab/racing/badge_sign"));
    // A refresh tries the drawing again and must also end with no picture.
    badge_sign_manager::refresh_sign(badge_type::ALL);
    step();
    EXPECT_FALSE(b->sign_UI);
}

// Pulses of a picture on its own, at 60 frames a second.
class BadgePulseTest : public testsupport::ServicesFixture {
protected:
    // The picture stands alone, without a badge or registry, since the pulse runs from its own
    // component.
    void SetUp() override {
        ServicesFixture::SetUp();
        GameObject* g = GameObject::create("picture");
        pulse = g->add_component<game::badge_sign_UI>();
    }
    // Runs n frames and returns the game times at which a zoom was put on the picture.
    std::vector<float> zooms_started(int frames) {
        // A new zoom is recognised by its component pointer differing from that of the frame
        // before. A zoom already running when the call begins is taken as the starting value and
        // is not counted.
        std::vector<float> out;
        const game::effect_zoom_v1* running = pulse->get_component<game::effect_zoom_v1>();
        for (int i = 0; i < frames; ++i) {
            step();
            const game::effect_zoom_v1* now = pulse->get_component<game::effect_zoom_v1>();
            if (now && now != running) out.push_back(engine::Time::time());
            // Checked on each frame: at most one zoom sits on the picture, and the scale stays
            // within its peak of 1.1, with 0.01 allowed for rounding.
            EXPECT_LE(pulse->game_object()->get_components<game::effect_zoom_v1>().size(), 1u);
            EXPECT_LE(pulse->transform()->local_scale().x, 1.1f + 0.01f);
            running = now;
        }
        return out;
    }
    game::badge_sign_UI* pulse = nullptr;
};

TEST_F(BadgePulseTest, PulsesStartMoreThanTheirLengthAndGapApartAndNeverOverARunningZoom) {
    // 300 frames are 5 seconds. Even if every second pulse were skipped, starts would be a little
    // over 1.02 seconds apart, which gives about four, so asking for three leaves room.
    const std::vector<float> starts = zooms_started(300);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GT(starts.front(), 0.51f);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // A pulse that falls due while the last zoom still runs is skipped, so they start a pulse apart
        // at the least and two apart where the zoom outlasted the gap.
        EXPECT_GT(starts[i] - starts[i - 1], 0.51f) << i;
    }
}

TEST_F(BadgePulseTest, NothingPulsesWhileTheGameIsPaused) {
    // 40 frames are about 0.67 seconds, past the 0.51 at which the first pulse can start, so the
    // pause falls after pulsing has begun.
    zooms_started(40);
    engine::Time::set_time_scale(0.f);
    const float due = pulse->last_pulse_time;
    const float scale = pulse->transform()->local_scale().x;
    // These 180 frames would be 3 seconds of running time, enough for several pulses. The due time
    // and scale are compared exactly because nothing at all may move during a pause.
    EXPECT_TRUE(zooms_started(180).empty());
    EXPECT_EQ(pulse->last_pulse_time, due);
    EXPECT_EQ(pulse->transform()->local_scale().x, scale);
    // The time scale is set through a static call, not on this object, so it is put back to normal
    // at the end.
    engine::Time::set_time_scale(1.f);
}

// ---- the home screen's tab bar and badges, through pointer clicks ----

class HomeBadgeTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The Home scene draws on much more than badges, so the whole content is registered before
        // it is loaded.
        content::register_all();
    }

    // May be called again within a test. Loading the scene anew draws the badges from the state at
    // that moment, so tests set flags first and then reopen. The two frames let the new objects
    // start.
    void open_home() {
        // The first-visit screens are behind the player, also after a restart with a fresh store.
        past_first_visits();
        ASSERT_TRUE(eng->load_scene_now("Home"));
        step(2);
    }

    // Goes through the event system rather than calling a handler, so the target must really be
    // locatable on screen. Press and release get a frame each, so that both are processed.
    void click(const std::string& path) {
        engine::Vec2 p;
        ASSERT_TRUE(engine::EventSystem::locate(path, p)) << path;
        eng->input().pointer_event(3, p, engine::PointerPhase::Down);
        step();
        eng->input().pointer_event(3, p, engine::PointerPhase::Up);
        step();
    }
    void click_tab(const std::string& name) { click("Canvas/Home/TabBar/" + name); }

    // Whether the badge picture shows on the object at `path`.
    static bool badge_shown(const std::string& path) {
        GameObject* g = GameObject::find(path + "/" + kPicture);
        // A picture under a hidden parent does not count as shown, unlike in the plain-object
        // tests, which look only for its existence.
        return g && g->active_in_hierarchy() && !g->is_destroy_pending();
    }
    static bool tab_badge(const std::string& tab) { return badge_shown("Canvas/Home/TabBar/" + tab); }

    // The tabs whose named plate shows, in bar order.
    static std::vector<std::string> tabs_showing(const char* plate) {
        std::vector<std::string> out;
        // Looks only at the plate's own active flag, so a tab that is itself hidden is still
        // listed. Children without such a plate are left out.
        for (engine::Transform* t : GameObject::find("Canvas/Home/TabBar")->transform()->children())
            if (engine::Transform* c = t->find(plate); c && c->game_object()->active_self())
                out.push_back(t->game_object()->name());
        return out;
    }
    // Needs an open home screen, because the instance is used without a check.
    static bool garage_shown() { return game::HomeManager::Instance()->vehiclePanel->active_self(); }
    std::vector<std::string> tab_events() const { return messages("select_tab"); }
};

TEST_F(HomeBadgeTest, TabsOpenTheirPanelsOnceAndTheActiveTabAgainDoesNothing) {
    // The fakes are installed anew after the restart and before the scene loads, so the screen
    // starts with the social service already initialized.
    restart_in_editor();
    fakes = engine::Services::install_fakes();
    fakes.social->set_initialized(true);
    open_home();
    // The rank tab is hidden in this set-up, yet it appears in the list of plain tabs further down
    // because its plate is drawn like the others.
    EXPECT_FALSE(game::tab_manager::Instance->item_rank->active_self());
    EXPECT_EQ(tabs_showing("bg_active"), std::vector<std::string>{"item_map"}) << "the map panel opens first";

    click_tab("item_map");
    // Neither opening the screen nor clicking the tab that is already active may send a selection
    // event.
    EXPECT_TRUE(tab_events().empty());
    EXPECT_TRUE(Log::contains("same tab, no work"));

    click_tab("item_garage");
    EXPECT_TRUE(garage_shown());
    EXPECT_EQ(tabs_showing("bg_active"), std::vector<std::string>{"item_garage"});
    const std::vector<std::string> plain = tabs_showing("bg");
    EXPECT_EQ(plain, (std::vector<std::string>{"item_map", "item_level", "item_shop", "item_rank"}));
    click_tab("item_garage");
    click_tab("item_level");
    EXPECT_NE(game::level_GUI::Instance.get(), nullptr);
    EXPECT_TRUE(game::level_GUI::Instance->game_object()->active_self());
    EXPECT_EQ(tabs_showing("bg_active"), std::vector<std::string>{"item_level"});
    EXPECT_FALSE(garage_shown());
    // Four clicks give two events: the clicks on the active map tab and the second one on the
    // garage add nothing.
    EXPECT_EQ(tab_events(), (std::vector<std::string>{"garage", "level"}));
}

TEST_F(HomeBadgeTest, TheGiftPopupLeavesNoTabActiveAndItsBadgeGoesWithTheClaim) {
    open_home();
    EXPECT_TRUE(badge_shown("Canvas/Home/TopBar/gift_btn")) << "a first gift is waiting";
    click("Canvas/Home/TopBar/gift_btn");
    // Opening the popup deselects the map tab without choosing another, so every tab shows its
    // plain plate and the map no longer counts as active.
    EXPECT_TRUE(tabs_showing("bg_active").empty());
    EXPECT_EQ(tabs_showing("bg").size(), 5u) << "every tab plain, the hidden rank tab too";
    EXPECT_FALSE(game::tab_manager::is_map_active());
    click("available_group/get_btn");
    step(2);
    EXPECT_FALSE(badge_shown("Canvas/Home/TopBar/gift_btn"));
}

TEST_F(HomeBadgeTest, TheLevelBadgeShowsAnUnseenGainAndHidesOnItsOwnTab) {
    reach_level(1);
    // Set before the screen opens, because the badges are first drawn while it loads.
    game::economy_helper::set_last_view_gain(1);
    open_home();
    EXPECT_TRUE(tab_badge("item_level"));
    EXPECT_FALSE(tab_badge("item_map")) << "before the first race";
    EXPECT_FALSE(tab_badge("item_garage"));

    click_tab("item_level");
    EXPECT_FALSE(tab_badge("item_level"));
    // Seen or not, the level tab itself never carries the badge while it is open.
    game::economy_helper::set_last_view_gain(1);
    badge_sign_manager::refresh_sign(badge_type::EXP);
    step();
    EXPECT_FALSE(tab_badge("item_level"));
    // The gain was marked unseen again while the level tab was open, so leaving that tab lifts the
    // only thing that kept the badge hidden.
    click_tab("item_shop");
    EXPECT_TRUE(tab_badge("item_level")) << "the tab change redraws every badge";
}

TEST_F(HomeBadgeTest, NitroBadgeFollowsThePurchase) {
    reach_level(2);
    game::economy_helper::set_soft(1e7);
    open_home();
    // At level 2 the badge is due below 3, so a stock of 2 shows it and buying one unit, which
    // makes 3, takes it away.
    game::game_controller::set_NO2_amount(2);
    click_tab("item_garage");  // the tab change redraws the badges
    const std::string buy = "Canvas/Home/Panel/VehicleSelector/NO2_container/NO2_buy_btn";
    EXPECT_TRUE(badge_shown(buy));
    click(buy);
    EXPECT_EQ(game::game_controller::NO2_amount(), 3);
    EXPECT_FALSE(badge_shown(buy));
}

TEST_F(HomeBadgeTest, TheFirstRateConfirmTakesTheSettingsAndRateBadgesAway) {
    game::GameManager::set_count_play_finish(5);
    open_home();
    EXPECT_TRUE(badge_shown("Canvas/Home/TopBar/settings_btn"));
    click("Canvas/Home/TopBar/settings_btn");
    GameObject* rate = nullptr;
    // The settings popup's button is searched by name among the active objects, so that its own
    // badge can be checked directly on it.
    for (GameObject* o : engine::Engine::instance().all_objects())
        if (o->name() == "rate_btn" && o->active_in_hierarchy()) rate = o;
    ASSERT_NE(rate, nullptr);
    EXPECT_NE(rate->transform()->find(kPicture), nullptr);
    click("rate_btn");
    click("accept_btn");
    step();
    // One confirmation must clear both kinds, since they share the same rule.
    EXPECT_FALSE(badge_shown("Canvas/Home/TopBar/settings_btn"));
    EXPECT_EQ(rate->transform()->find(kPicture), nullptr);
}

TEST_F(HomeBadgeTest, TheLevelUpgradeKindDoesNotWaitForTheFirstRace) {
    game::economy_helper::set_soft(10000);
    open_home();
    click_tab("item_garage");  // the upgrade panel shows, and prices from now on
    // Confirms that the first race has not been run. Without this, the contrast between the two
    // upgrade kinds would prove nothing.
    ASSERT_TRUE(game::UpgradeCar::is_fist_time_play());
    EXPECT_TRUE(badge_sign::is_needed(badge_type::GARAGE_LEVEL_UPGRADE));
    EXPECT_FALSE(badge_sign::is_needed(badge_type::GARAGE_UPGRADE)) << "this one waits";
    // The rule is worked out at each call, so spending the coins changes the answer with no
    // refresh.
    game::economy_helper::set_soft(0);
    EXPECT_FALSE(badge_sign::is_needed(badge_type::GARAGE_LEVEL_UPGRADE));
}

TEST_F(HomeBadgeTest, TheGarageBadgeShowsAnAffordableUpgradeAfterTheFirstRaceExceptOnItsOwnTab) {
    game::economy_helper::set_soft(10000);
    open_home();
    EXPECT_FALSE(tab_badge("item_garage")) << "before the first race";

    game::UpgradeCar::set_is_fist_time_play(false);
    // The flag alone redraws nothing, so the screen is opened again. It opens on the map tab,
    // which lets the garage badge show.
    open_home();
    EXPECT_TRUE(tab_badge("item_garage"));
    click_tab("item_garage");
    EXPECT_FALSE(tab_badge("item_garage"));
    click_tab("item_map");
    EXPECT_TRUE(tab_badge("item_garage"));

    // The map tab is open at this point, so the badge can vanish only because the upgrade is no
    // longer affordable.
    game::economy_helper::set_soft(0);
    badge_sign_manager::refresh_sign(badge_type::GARAGE);
    step();
    EXPECT_FALSE(tab_badge("item_garage"));
}

TEST_F(HomeBadgeTest, TheMapBadgeShowsAMapToOpenAfterTheFirstRaceExceptOnTheMapTab) {
    reach_level(1);  // the second map may be opened
    open_home();
    EXPECT_FALSE(badge_sign::is_needed(badge_type::MAP)) << "before the first race";
    EXPECT_FALSE(badge_sign::is_needed(badge_type::MAP_ITEM));

    game::UpgradeCar::set_is_fist_time_play(false);
    open_home();
    // The screen opens on the map, so the tab's own badge is held back while the kind for a single
    // map item is due at the same time.
    EXPECT_TRUE(game::tab_manager::is_map_active());
    EXPECT_FALSE(tab_badge("item_map"));
    EXPECT_TRUE(badge_sign::is_needed(badge_type::MAP_ITEM));
    click_tab("item_garage");
    EXPECT_TRUE(tab_badge("item_map"));
    click_tab("item_map");
    EXPECT_FALSE(tab_badge("item_map"));

    // The shop tab is opened next, so the map badge is missing because there is no map to open,
    // not because its own tab is active.
    reach_level(0);  // nothing left to open
    click_tab("item_shop");
    EXPECT_FALSE(tab_badge("item_map"));
}

TEST_F(HomeBadgeTest, TheUnlockBadgeMarksTheChosenLockedVehicleOnceItIsAffordable) {
    struct Case {
        // The price lies just above 300000, so exactly 300000 coins fall short by about 0.02 while
        // 300001 are enough.
        double coins;
        bool needed;
    } cases[] = {{300001, true}, {300000, false}};  // the second vehicle costs 300000.01953125
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Wipes what the previous row stored. The vehicle, coins and first-race flag must be set
        // after this, or they would be lost.
        Preferences::delete_all();
        past_first_visits();
        game::UpgradeCar::set_is_fist_time_play(false);
        game::vehicle_selector::set_selected_vehicle(1);
        game::vehicle_selector::set_last_show_index(2);
        game::economy_helper::set_soft(c.coins);
        open_home();
        // Asked before the garage tab is clicked, because opening the garage moves the shown
        // vehicle from 2 back to the owned 1.
        EXPECT_EQ(badge_sign::is_needed(badge_type::GARAGE_UNLOCK), c.needed);
        click_tab("item_garage");
        // The garage opens on an owned vehicle; the locked one is swiped to.
        auto* selector = game::HomeManager::Instance()->vehiclePanel->get_component<game::vehicle_selector>();
        EXPECT_EQ(game::vehicle_selector::last_show_index(), 1);
        // Brings the locked vehicle back on show, so that its unlock button is active and its
        // badge can be checked.
        selector->scroll_to(2);
        step();
        GameObject* unlock = selector->unlock_btn.get();
        ASSERT_TRUE(unlock->active_in_hierarchy()) << "the locked vehicle is on show";
        EXPECT_EQ(unlock->transform()->find(kPicture) != nullptr, c.needed);
    }
}

// On a home screen where each of them is due (a map to open, the chosen locked vehicle affordable, an
// upgrade affordable, the shop tab open), the garage and map kinds show only once the first race was run.
TEST_F(HomeBadgeTest, GarageAndMapKindsWaitForTheFirstRace) {
    const badge_type kinds[] = {badge_type::MAP, badge_type::MAP_ITEM, badge_type::GARAGE,
                                badge_type::GARAGE_UNLOCK, badge_type::GARAGE_UPGRADE};
    // Both rounds build the same state and differ only in the first-race flag. The round after the
    // race proves that each kind is really due, so the false answers in the other round come from
    // the flag alone.
    for (bool played : {true, false}) {
        SCOPED_TRACE(played ? "after the first race" : "before the first race");
        Preferences::delete_all();
        reach_level(1);  // the second map may be opened
        game::economy_helper::set_soft(300001);  // the second vehicle costs 300000.01953125
        game::vehicle_selector::set_selected_vehicle(1);
        game::UpgradeCar::set_is_fist_time_play(!played);
        open_home();
        // With the shop open, neither the map nor the garage is the active tab, so the rule that
        // hides a badge on its own tab does not interfere.
        click_tab("item_shop");
        for (badge_type kind : kinds) EXPECT_EQ(badge_sign::is_needed(kind), played) << static_cast<int>(kind);
        EXPECT_EQ(tab_badge("item_map"), played);
        EXPECT_EQ(tab_badge("item_garage"), played);
    }
}

// A bar whose tabs lack a plate: the others are still drawn.
TEST_F(BadgeRuleTest, ATabWithoutItsPlatesIsSkippedWithALogLine) {
    GameObject* bar = GameObject::create("TabBar");
    auto* tabs = bar->add_component<game::tab_manager>();
    // Builds a tab with or without its two plates. The names "bg" and "bg_active" matter, because
    // the plates are looked up by name.
    auto make_tab = [&](const std::string& name, bool plates) {
        GameObject* t = GameObject::create(name);
        t->transform()->set_parent(bar->transform());
        if (plates) {
            GameObject::create("bg")->transform()->set_parent(t->transform());
            GameObject::create("bg_active")->transform()->set_parent(t->transform());
        }
        return t;
    };
    tabs->item_map = make_tab("item_map", true);
    tabs->item_garage = make_tab("item_garage", false);
    tabs->item_level = make_tab("item_level", true);
    // The rank and shop tabs are missing altogether.
    step();
    // A tab without plates still becomes the active one. Only its drawing is skipped, with a log
    // line.
    tabs->set_tab_active(tabs->item_garage.get());
    EXPECT_TRUE(logged("tab 'item_garage' has no"));
    EXPECT_TRUE(game::tab_manager::is_garage_active());
    EXPECT_FALSE(game::tab_manager::is_map_active());
    tabs->set_tab_active(tabs->item_level.get());
    // Uses the found plate without a check, so it may be called only for tabs built with plates.
    auto plate_on = [](const engine::Ref<GameObject>& tab, const char* plate) {
        return tab->transform()->find(plate)->game_object()->active_self();
    };
    EXPECT_TRUE(plate_on(tabs->item_level, "bg_active"));
    EXPECT_FALSE(plate_on(tabs->item_level, "bg"));
    // The map tab comes before the garage tab without plates and the level tab after it. Both
    // being drawn correctly shows that the gap does not stop the work on the others.
    EXPECT_FALSE(plate_on(tabs->item_map, "bg_active"));
    EXPECT_TRUE(plate_on(tabs->item_map, "bg"));
    EXPECT_TRUE(game::tab_manager::is_level_active());
}

}  // namespace
