/*
 * Drives the settings popup with pointer events on a headless engine and checks what a click
 * leaves in the preferences, the economy, the analytics events, the opened links and the widgets.
 * The fixture registers the popup templates and loads a small scene; a test then calls open(),
 * clicks controls by object name and reads the results back through static accessors. That state
 * outlives a single click, so tests wipe the store, clear the events or note the length of the
 * link list before the step they measure. The task buttons share one question popup and one
 * receipt popup, which have to be closed between rounds for their visibility to mean anything.
 */
#include "game/flow/settings_GUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/flow/HomeContent.h"
#include "content/flow/SettingsContent.h"
#include "content/flow/TutorialContent.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "content/ui/ShopContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/flow/help_GUI.h"
#include "game/services/fb.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/btn_switch.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Preferences;
using game::economy_helper;
using game::receive_GUI_popup;
using game::settings_GUI;
using game::SoundManager;

// A home-like scene: the kept popup root, a UI canvas with the money counters, the sound manager and the
// game controller with its page component.
void build_settings_scene() {
    // The tests depend on these objects without checking for them. The settings and help popups
    // are expected to hang under the popup root, menu_music() dereferences the sound manager, and
    // page_links() reads a component of the game controller, so dropping one of these calls turns
    // a test failure into a crash.
    content::create_popup_root();
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    content::build_money_counters(canvas->transform());
    game::create_sound_manager_object();
    content::place_game_controller();
}

class SettingsTest : public testsupport::ServicesFixture {
protected:
    // The base set-up comes first because it provides the engine and the fakes used here.
    // Templates and scene names have to be registered before the load that needs them. If the
    // ASSERT on the load fails, gtest skips the test body, so the bodies can count on the scene
    // being there.
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_reward_templates();
        content::register_flow_templates();
        content::register_settings_template();
        content::register_tutorial_templates();
        // Reset leads to the home screen; here that is this same small scene.
        engine::Engine::register_scene("SettingsScene", build_settings_scene);
        // The same builder under a second name lets the reset test tell by the active scene's name
        // that a scene change took place, although both scenes look alike.
        engine::Engine::register_scene("Home", build_settings_scene);
        ASSERT_TRUE(eng->load_scene_now("SettingsScene"));
        step(1);
    }
    // Scenes are registered for the whole process: the real home screen comes back for the tests that
    // follow in the same process.
    void TearDown() override {
        ServicesFixture::TearDown();
        content::register_home_scene();
    }

    // Shows the popup and gives it two frames before reading the instance. EXPECT is used since
    // gtest's ASSERT macros can't be used in a function that returns a value; a failed open
    // therefore still returns null to the caller.
    settings_GUI* open() {
        settings_GUI::load();
        step(2);
        settings_GUI* s = settings_GUI::Instance.get();
        EXPECT_NE(s, nullptr);
        return s;
    }

    // A press and release of the mouse over the centre of the named control, as the player clicks it.
    void click(const std::string& path) {
        // locate() turns the object name into a screen point. A failed ASSERT leaves this helper
        // and not the calling test, so the test goes on without the click and later checks fail as
        // well.
        engine::Vec2 at;
        ASSERT_TRUE(engine::EventSystem::locate(path, at)) << path;
        // Press and release use the same pointer id and get a frame each, so the two phases are
        // handled in separate updates, as with a real click.
        eng->input().pointer_event(1, at, engine::PointerPhase::Down);
        step(1);
        eng->input().pointer_event(1, at, engine::PointerPhase::Up);
        step(1);
    }

    // Finds the question popup by its clone name, then falls back to a scan of all objects for the
    // component. The scan doesn't look at the active flag, so a question that was just declined or
    // accepted can still be returned for its hidden state to be checked. The result is null if no
    // such popup exists.
    static game::ask_popup_v0_1* question() {
        GameObject* g = GameObject::find("social_ask_popup(Clone)");
        if (!g) {
            for (GameObject* o : engine::Engine::instance().all_objects())
                if (o->get_component<game::ask_popup_v0_1>()) g = o;
        }
        return g ? g->get_component<game::ask_popup_v0_1>() : nullptr;
    }
    // Counts hidden parents too and takes null as not shown, while receipt_shown() below looks at
    // the receipt's own flag and also accepts that no receipt was created yet.
    static bool shown(const GameObject* g) { return g && g->active_in_hierarchy(); }
    static bool receipt_shown() {
        receive_GUI_popup* r = receive_GUI_popup::instance.get();
        return r && r->game_object()->active_self();
    }
    static engine::AudioSource* menu_music() { return SoundManager::Instance->mainMusic.get(); }

    // Returns the links recorded after mark, which is the list's size taken before the action.
    // With 4 links noted and a task that opens two, the result is entries 4 and 5; with nothing
    // opened it is empty. The mark must not exceed the present size.
    std::vector<std::string> opened_since(std::size_t mark) const {
        const auto& all = engine::Application::opened_urls();
        return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
    }

    // What a task's confirm opens: the store's developer page, the video channel, or the social page (its
    // app link, then in the same frame its web address).
    static std::vector<std::string> page_links(const std::string& category) {
        // The result is compared as a whole vector, so the order of the links counts. A category
        // other than the two named here falls through to the social page and its two links.
        if (category == "more_game") return {engine::Settings::developer_android_url()};
        if (category == "youtube") return {engine::Settings::channel_url()};
        const game::fb* page = game::game_controller::instance()->get_component<game::fb>();
        return {"fb://page/" + page->page_id, page->web_base + page->page_id};
    }

    // Puts the earnings exactly on the level's threshold from the table, and the ASSERT confirms
    // that reaching the threshold is enough for the level. The level must be a valid index of the
    // table, since it isn't checked here.
    static void set_player_level(int level) {
        economy_helper::set_earned_usd(
            economy_helper::level_table()[static_cast<std::size_t>(level)].usd_request_total);
        ASSERT_EQ(economy_helper::get_current_level().level, level);
    }
};

// ---- the switches ----

TEST_F(SettingsTest, EachSwitchShowsTheStoredValueAndOneClickFlipsIt) {
    // One starting state of a switch: the stored value (nullopt for no key), whether the switch
    // then shows on, the value after one click and the message that click logs.
    struct Row {
        std::optional<float> stored;
        bool shown_on;
        float after_toggle;
        const char* logged;
    };
    // A missing key shows as on, so one click stores 0 and logs "False". The last row shows that a
    // value between the two counts as off: 0.5 shows off, and a click stores 1 and not 0.5 or 0.
    const Row rows[] = {
        {std::nullopt, true, 0.f, "False"},
        {1.f, true, 0.f, "False"},
        {0.f, false, 1.f, "True"},
        {0.5f, false, 1.f, "True"},
    };
    struct Key {
        const char* key;
        const char* button;
        const char* category;
        bool is_music;
    };
    const Key keys[] = {{prefs::engine_volume.name, "sound_btn", "sound", false},
                        {prefs::music_volume.name, "music_btn", "music", true}};
    for (const Key& k : keys) {
        for (const Row& r : rows) {
            const std::string what =
                std::string(k.key) + " stored " + (r.stored ? std::to_string(*r.stored) : "none");
            // Wiping before storing makes the nullopt rows start with the key truly absent; a
            // value left by the previous row's click would otherwise be read.
            Preferences::delete_all();
            if (r.stored) Preferences::set_float(k.key, *r.stored);
            // The other switch on, so the menu music's flag only moves by the music switch.
            Preferences::set_float(k.is_music ? prefs::engine_volume.name : prefs::music_volume.name, 1.f);
            // Starting unmuted makes the off rows meaningful: for a stored 0 or 0.5 the mute
            // checked below must come from opening the popup with the music switch off.
            menu_music()->set_mute(false);
            fakes.analytics->events.clear();

            settings_GUI* s = open();
            const game::btn_switch* sw = k.is_music ? s->music_switch.get() : s->sound_switch.get();
            const engine::Image* img = k.is_music ? s->musicImage.get() : s->soundImage.get();
            const auto& on_sprite = k.is_music ? s->musicOn : s->soundOn;
            const auto& off_sprite = k.is_music ? s->musicOff : s->soundOff;
            EXPECT_EQ(shown(sw->btn_on.get()), r.shown_on) << what;
            EXPECT_EQ(shown(sw->btn_off.get()), !r.shown_on) << what;
            EXPECT_EQ(img->sprite(), r.shown_on ? on_sprite : off_sprite) << what;
            // Opening writes the default for a missing key, hence 1 for nullopt, and leaves a
            // stored value alone, even 0.5. The fallback of -1 tells an absent key apart from a
            // stored 0.
            EXPECT_EQ(Preferences::get_float(k.key, -1.f), r.stored.value_or(1.f)) << what;
            if (k.is_music) {
                EXPECT_EQ(menu_music()->mute(), !r.shown_on) << what;
            }

            click(k.button);
            EXPECT_EQ(Preferences::get_float(k.key, -1.f), r.after_toggle) << what;
            // Comparing the whole list proves two things: opening the popup logged nothing in this
            // category, and the click logged exactly once.
            EXPECT_EQ(messages(k.category), std::vector<std::string>{r.logged}) << what;
            const bool now_on = r.after_toggle == 1.f;
            EXPECT_EQ(shown(sw->btn_on.get()), now_on) << what;
            EXPECT_EQ(shown(sw->btn_off.get()), !now_on) << what;
            EXPECT_EQ(img->sprite(), now_on ? on_sprite : off_sprite) << what;
            if (k.is_music) {
                EXPECT_EQ(menu_music()->mute(), !now_on) << what;
            } else {
                // Effects read the switch when they play: nothing is muted by the sound switch.
                for (engine::AudioSource* a :
                     SoundManager::Instance->game_object()->get_components_in_children<engine::AudioSource>())
                    EXPECT_FALSE(a->mute()) << what << " " << a->game_object()->name();
            }
            // Closed so that the next row's open() is a new showing, which has to read the value
            // stored for that row.
            s->close();
            step(1);
        }
    }
}

// The keys are deleted after opening because opening stores 1 for missing ones. The switches still
// show on at that point, so a click that merely flipped the display would store 0. Getting 1 shows
// that the click reads the store and takes a missing key as off, unlike opening, which takes it as
// on.
TEST_F(SettingsTest, ASwitchWhoseKeyWentMissingTurnsOn) {
    settings_GUI* s = open();
    for (const char* key : {prefs::engine_volume.name, prefs::music_volume.name})
        Preferences::delete_key(key);
    click("sound_btn");
    click("music_btn");
    EXPECT_EQ(Preferences::get_float(prefs::engine_volume.name, -1.f), 1.f);
    EXPECT_EQ(Preferences::get_float(prefs::music_volume.name, -1.f), 1.f);
    EXPECT_EQ(messages("sound"), std::vector<std::string>{"True"});
    EXPECT_EQ(messages("music"), std::vector<std::string>{"True"});
    EXPECT_TRUE(shown(s->sound_switch->btn_on.get()));
    EXPECT_FALSE(menu_music()->mute());
}

// ---- the popup ----

TEST_F(SettingsTest, OneReusedPopupOnThePopupRootWhoseControlsAllTakeTheClick) {
    // The popup is created on the first load, and closing it merely deactivates the object. The
    // second open() must therefore return the same pointer.
    EXPECT_EQ(settings_GUI::Instance.get(), nullptr);
    settings_GUI* s = open();
    EXPECT_TRUE(s->game_object()->active_self());
    EXPECT_EQ(s->transform()->parent()->game_object()->name(), "share_GUI");
    EXPECT_EQ(messages("popup").back(), "show_settings_GUI");
    // Nothing lies over any control: each is the topmost target at its centre.
    for (const char* name : {"sound_btn", "music_btn", "help_btn", "reset_btn", "rate_btn", "more_game_btn",
                             "youtube_btn", "fb_btn", "close_btn"}) {
        // The ray may hit the control itself or a direct child such as its caption, so the
        // parent's name is accepted too. A hit on anything else means that something covers the
        // control.
        engine::Vec2 at;
        ASSERT_TRUE(engine::EventSystem::locate(name, at)) << name;
        GameObject* top = engine::EventSystem::raycast(at);
        ASSERT_NE(top, nullptr) << name;
        EXPECT_TRUE(top->name() == name || top->transform()->parent()->game_object()->name() == name)
            << name << " is covered by " << top->name();
    }
    click("close_btn");
    EXPECT_FALSE(s->game_object()->active_self());
    EXPECT_EQ(open(), s);
    EXPECT_TRUE(s->game_object()->active_self());
}

// LOG IN asks the social network for the read permissions; its caption shows whether a player is logged
// in: a cancelled answer (all the desktop gives) leaves LOG IN, a granted one LOGGED IN, after which the
// button takes no more clicks, also when the popup opens again.
TEST_F(SettingsTest, LogInShowsTheLoggedInState) {
    settings_GUI* s = open();
    ASSERT_NE(s->login_txt.get(), nullptr);
    EXPECT_EQ(s->login_txt->text(), "LOG IN");
    click("login_btn");
    step(2);
    EXPECT_EQ(fakes.social->login_requests.size(), 1u);
    EXPECT_EQ(s->login_txt->text(), "LOG IN") << "cancelled";
    EXPECT_TRUE(s->login_btn->interactable());

    // With this result and a user id set, the fake grants the next request. The first request
    // above ran with the fake's default answer, so both outcomes are seen on one popup.
    fakes.social->login_result = engine::SocialLoginResult{false, {}};
    fakes.social->login_user_id = "4711";
    click("login_btn");
    step(2);
    EXPECT_EQ(engine::Preferences::get_string(prefs::fb_user_id.name, ""), "4711");
    EXPECT_EQ(s->login_txt->text(), "LOGGED IN");
    EXPECT_FALSE(s->login_btn->interactable());

    // The popup object is reused, so the caption and the disabled button have to be right again
    // after a new showing and not just after the login answer.
    s->close();
    s = open();
    EXPECT_EQ(s->login_txt->text(), "LOGGED IN");
    EXPECT_FALSE(s->login_btn->interactable());
}

TEST_F(SettingsTest, HelpOpensTheHelpPopup) {
    open();
    click("help_btn");
    auto* help = engine::find_object_of_type<game::help_GUI>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->transform()->parent(), game::share_GUI::Instance->transform()) << "on the popup root";
}

// ---- the social tasks ----

TEST_F(SettingsTest, PayingTasksAtTheFirstLevelAskThenOpenTheirPageAndPayOnce) {
    // The expected texts and amounts of one paying task. The done key is the task's text with
    // "social_mark" joined on without a space, and the receipt shows that same text in capitals.
    struct Case {
        const char* button;
        const char* category;
        const char* title;
        const char* message;
        const char* reward_text;
        double coins;
        const char* coin_text;
        const char* receipt;
        float exp;
        float usd;
        const char* done_key;
    };
    // The amounts of a row belong together: at this level 0.01 USD is worth 1000 coins and 240
    // exp, so 0.02 gives 2000 and 480, and 0.03 gives 3000 and 720. Texts are compared exactly,
    // including the space at the end of the last title.
    const Case cases[] = {
        {"more_game_btn", "more_game", "More game from Durnick Game", "More to explore!", "+2000 reward",
         2000, "2000", "EXPLORE MORE GAME", 480, 0.02f, "explore more gamesocial_mark"},
        {"youtube_btn", "youtube", "Subscribe Durnick Game Youtube channel",
         "Would you like watch racing video?", "+3000 reward", 3000, "3000", "SUBSCRIBE YOUTUBE CHANNEL", 720,
         0.03f, "Subscribe youtube channelsocial_mark"},
        {"fb_btn", "fb", "Like Durnick Game facebook page ",
         "Would you like to LIKE Durnick Game facebook page?", "+3000 reward", 3000, "3000",
         "LIKE FACEBOOK PAGE", 720, 0.03f, "like facebook pagesocial_mark"},
    };
    for (const Case& c : cases) {
        // Wiping the store removes the done marks and the earnings of the previous case, which
        // brings the player back to level 0. The 100 coins set next show that a reward is added to
        // the balance: the first case must end at 2100.
        Preferences::delete_all();
        economy_helper::set_soft(100);
        ASSERT_EQ(economy_helper::get_current_level().level, 0);
        fakes.analytics->events.clear();
        // The receipt of the previous case is still up. It has to go, or receipt_shown() would
        // already be true before this case is confirmed.
        if (receive_GUI_popup* r = receive_GUI_popup::instance.get()) r->close();
        const std::size_t urls = engine::Application::opened_urls().size();

        open();
        click(c.button);
        game::ask_popup_v0_1* ask = question();
        ASSERT_NE(ask, nullptr) << c.button;
        EXPECT_TRUE(ask->game_object()->active_self()) << c.button;
        EXPECT_EQ(ask->title_txt->text(), c.title);
        EXPECT_EQ(ask->message_txt->text(), c.message);
        EXPECT_EQ(ask->reward_txt->text(), c.reward_text);
        EXPECT_TRUE(shown(ask->reward_txt->game_object())) << c.button;
        EXPECT_EQ(messages(c.category), std::vector<std::string>{"begin"}) << c.button;
        EXPECT_FALSE(receipt_shown());

        // Up to here the task has only logged "begin". Accepting pays, stores the done mark, shows
        // the receipt, opens the links and logs "end" within the frames of this one click.
        click("accept_btn");
        EXPECT_FALSE(ask->game_object()->active_self()) << c.button;
        EXPECT_EQ(economy_helper::get_soft(), 100 + c.coins) << c.button;
        EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), c.usd) << c.button;
        EXPECT_EQ(Preferences::get_int(c.done_key), 1) << c.button;
        ASSERT_TRUE(receipt_shown()) << c.button;
        receive_GUI_popup* r = receive_GUI_popup::instance.get();
        EXPECT_EQ(r->message_txt->text(), c.receipt);
        EXPECT_EQ(r->coin_amount_txt->text(), c.coin_text);
        EXPECT_EQ(r->gold_amount, 0.f);
        EXPECT_EQ(r->exp_amount, c.exp);
        EXPECT_EQ(messages(c.category).back(), "end") << c.button;
        EXPECT_EQ(opened_since(urls), page_links(c.category)) << c.button;
    }
}

// A task's worth is fixed in USD and its coins follow the level: the 0.02 USD that pays 2000 coins
// at level 0 pays 20000 at level 1. The earnings are read first because reaching level 1 already
// needed some, so the test checks the difference.
TEST_F(SettingsTest, RewardsAreValuedAtTheCurrentLevel) {
    set_player_level(1);
    const float earned = economy_helper::get_earned_usd();
    open();
    click("more_game_btn");
    EXPECT_EQ(question()->reward_txt->text(), "+20.0K reward");
    click("accept_btn");
    EXPECT_EQ(economy_helper::get_soft(), 20000);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), earned + 0.02f);
}

TEST_F(SettingsTest, ASecondConfirmOpensThePageAgainAndPaysNothing) {
    open();
    click("youtube_btn");
    click("accept_btn");
    ASSERT_EQ(economy_helper::get_soft(), 3000);
    // With the first receipt closed, the check further down that none is shown proves that the
    // second confirm brought up no new one.
    receive_GUI_popup::instance->close();
    step(1);
    fakes.analytics->events.clear();
    const std::size_t urls = engine::Application::opened_urls().size();

    click("youtube_btn");
    EXPECT_FALSE(shown(question()->reward_txt->game_object())) << "a done task offers no reward";
    click("accept_btn");
    EXPECT_EQ(opened_since(urls), std::vector<std::string>{engine::Settings::channel_url()});
    EXPECT_EQ(economy_helper::get_soft(), 3000);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), 0.03f);
    EXPECT_FALSE(receipt_shown());
    EXPECT_EQ(messages("youtube"), (std::vector<std::string>{"begin", "end"}));
}

// "begin" is logged when the question appears and "end" only follows a confirm. No done mark is
// stored either, so declining doesn't use up the reward.
TEST_F(SettingsTest, DecliningATaskOpensNothingAndPaysNothing) {
    open();
    const std::size_t urls = engine::Application::opened_urls().size();
    click("more_game_btn");
    click("no_btn");
    EXPECT_FALSE(question()->game_object()->active_self());
    EXPECT_TRUE(opened_since(urls).empty());
    EXPECT_EQ(economy_helper::get_soft(), 0);
    EXPECT_FALSE(Preferences::has_key("explore more gamesocial_mark"));
    EXPECT_EQ(messages("more_game"), std::vector<std::string>{"begin"});
}

TEST_F(SettingsTest, RateOpensTheStorePageAndPaysNothing) {
    open();
    // The second press runs with the task already marked done and must behave just like the first:
    // it asks, opens the store page and pays nothing.
    for (int press = 0; press < 2; ++press) {
        const std::size_t urls = engine::Application::opened_urls().size();
        fakes.analytics->events.clear();
        click("rate_btn");
        game::ask_popup_v0_1* ask = question();
        EXPECT_EQ(ask->title_txt->text(), "Rate Bracken Rush");
        EXPECT_EQ(ask->message_txt->text(), "Would you like to rate Bracken Rush?");
        EXPECT_FALSE(shown(ask->reward_txt->game_object())) << "the rate task has no reward";
        click("accept_btn");
        EXPECT_EQ(opened_since(urls), std::vector<std::string>{engine::Settings::store_android_url()})
            << press;
        EXPECT_EQ(economy_helper::get_soft(), 0);
        EXPECT_EQ(economy_helper::get_earned_usd(), 0.f);
        EXPECT_FALSE(receipt_shown());
        EXPECT_TRUE(settings_GUI::rate_sm.get_is_done());
        // Just the first and last messages are pinned, along with a minimum of two, so the test
        // leaves room for further messages between them.
        const auto rate = messages("rate");
        ASSERT_GE(rate.size(), 2u);
        EXPECT_EQ(rate.front(), "begin");
        EXPECT_EQ(rate.back(), "end");
    }
}

// ---- reset ----

TEST_F(SettingsTest, ResetForgetsEverythingAndTheTasksPayAgain) {
    open();
    click("youtube_btn");
    click("accept_btn");
    // A nonzero hard balance is needed for the later check of 0 to show that the reset cleared it.
    economy_helper::set_hard(40);
    receive_GUI_popup::instance->close();
    ASSERT_EQ(economy_helper::get_soft(), 3000);

    click("reset_btn");
    EXPECT_EQ(economy_helper::get_soft(), 3000) << "RESET only asks";
    click("accept_btn");
    // Read before the extra frames below, as the store must be empty at this point; opening the
    // settings popup later writes the switch defaults again.
    EXPECT_TRUE(eng->preferences().values().empty());
    step(3);
    EXPECT_EQ(engine::SceneManager::active_scene_name(), "Home");
    EXPECT_EQ(economy_helper::get_soft(), 0);
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    EXPECT_FALSE(Preferences::has_key("Subscribe youtube channelsocial_mark"));

    // The instance is fetched anew after the scene change instead of keeping a pointer from before
    // it. With the done mark gone, the task offers its reward and pays 3000 once more.
    open();
    click("youtube_btn");
    EXPECT_TRUE(shown(question()->reward_txt->game_object()));
    click("accept_btn");
    EXPECT_EQ(economy_helper::get_soft(), 3000);
}

}  // namespace
