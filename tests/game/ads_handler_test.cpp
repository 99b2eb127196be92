/*
 * Drives the rewarded-video manager against a fake ad network and checks what the player gets for
 * each purpose. ShowRewarded stores the purpose in the preferences, and if a video is available it
 * stops game time, mutes the sound and shows it. The test then plays the network's closing notice
 * and steps a frame, upon which the manager reads the purpose back, lifts the pause and hands the
 * outcome to its receiver. Some rewards wait over frames and scene loads until their receiver
 * exists, while others are settled at once. Much of the state is static or stored, so the tests
 * reset it where a leftover would hide a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/race/GameOverContent.h"
#include "content/race/RaceContent.h"
#include "content/services/ServicesContent.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAttribution.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/home_GUI.h"
#include "game/garage/UpgradeCar.h"
#include "game/race/CarController.h"
#include "game/race/DeadTrigger.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/game_over_GUI.h"
#include "game/race/race_distance_record.h"
#include "game/services/AdsHandler.h"
#include "game/ui/receive_GUI_popup.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using engine::Time;
using game::AdsHandler;
using game::VideoPurpose;

// One scene holds only a camera, so a load leaves no receiver for a reward. The other also places
// a second manager, to set against the one that was kept.
constexpr const char* kEmptyScene = "AdsTest.Empty";
constexpr const char* kSceneWithManager = "AdsTest.WithManager";

// The kept services outside a race (popup root, sound manager, game controller) and the rewarded-video
// manager, started, over the recording ad network.
class AdsHandlerTest : public testsupport::ServicesFixture {
protected:
    // Builds what the manager pays into before placing the manager itself, then steps a frame so
    // that it has started and initialised the network before a test body runs. The watched flag is
    // a static member that outlives its screen, so it is cleared here for each test.
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
        content::register_reward_templates();
        content::register_game_over_template();
        register_test_scenes();
        content::create_popup_root();
        sound = game::create_sound_manager_object();
        GameObject::create("game_controller")->add_component<game::game_controller>();
        manager = content::place_ads_handler();
        step();
        game::race_distance_record::begin_run(1000);
        game::game_over_GUI::is_video_watched = false;
    }

    // SetUp runs for each test but the scene registry belongs to the engine class, so the static
    // flag lets the registration happen once per process.
    static void register_test_scenes() {
        static bool done = false;
        if (done) return;
        done = true;
        engine::Engine::register_scene(kEmptyScene, [] { GameObject::create("Main Camera"); });
        engine::Engine::register_scene(kSceneWithManager, [] {
            GameObject::create("Main Camera");
            content::place_ads_handler();
        });
    }

    // Shows a video for the purpose and lets the network end it as the test says.
    void watch(VideoPurpose purpose, bool finished) {
        // The order matters: the purpose is stored and the video put on show before the network
        // can close it, and the step afterwards lets the manager act on the notice. A failed
        // ASSERT returns from this helper only, so the calling test would carry on.
        manager->ShowRewarded(purpose);
        ASSERT_TRUE(fakes.ads->is_showing());
        fakes.ads->play_closed(finished);
        step();
    }

    bool sound_muted() const {
        // The main music is left out of the check, so its mute state never changes the answer. One
        // other source that still sounds is enough for false.
        for (auto* s : sound->game_object()->get_components_in_children<engine::AudioSource>())
            if (!s->mute() && s != sound->mainMusic.get()) return false;
        return true;
    }

    int app_events(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (const auto& e : fakes.social->app_events) n += e.name == name;
        return n;
    }

    // A bare home screen object (its screen and manager, no panels yet).
    static GameObject* place_home() {
        GameObject* home = GameObject::create("Home");
        home->add_component<game::home_GUI>();
        home->add_component<game::HomeManager>();
        return home;
    }

    game::SoundManager* sound = nullptr;
    // Stays valid over the scene loads in these tests because the manager's object is kept, which
    // is why tests compare AdsHandler::instance with it.
    AdsHandler* manager = nullptr;
};

// ---- start ----

TEST_F(AdsHandlerTest, StartInitialisesTheNetworkWithTheKeyFromTheSettingsAndNeverLogsIt) {
    ASSERT_EQ(AdsHandler::instance.get(), manager);
    // The start has already run in SetUp. The length is asserted first, so the search through the
    // log below is made with a key of the expected size, and it covers every line logged so far,
    // not only those of the ad network.
    const std::string key = engine::Settings::ad_app_key();
    ASSERT_EQ(key.size(), 48u);
    EXPECT_EQ(fakes.ads->initialized_with, std::vector<std::string>{key});
    EXPECT_EQ(fakes.ads->listener_sets, 1);
    EXPECT_EQ(messages("vidlane"), std::vector<std::string>{"Vidlane.initialize() call"});
    for (const std::string& line : Log::lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(AdsHandlerTest, ManagerIsKeptAndALaterScenesCopyRemovesItselfUnregistered) {
    // The loaded scene places its own manager while the first is still alive. After two frames one
    // is left, and the counts of 1 show that the copy neither initialised the network nor set
    // itself as listener.
    ASSERT_TRUE(eng->load_scene_now(kSceneWithManager));
    step(2);
    EXPECT_EQ(AdsHandler::instance.get(), manager) << "the first manager survives the load";
    EXPECT_EQ(engine::find_objects_of_type<AdsHandler>().size(), 1u);
    EXPECT_EQ(fakes.ads->initialized_with.size(), 1u);
    EXPECT_EQ(fakes.ads->listener_sets, 1);
}

// ---- asking for a video ----

TEST_F(AdsHandlerTest, NoVideoLoadedOnlyStoresThePurpose) {
    // With nothing to show, the request must end before the pause: time still runs, the sound is
    // on and no event is reported. The purpose is written all the same. The default of -1 tells a
    // missing key from a stored one.
    fakes.ads->available = false;
    manager->ShowRewarded(VideoPurpose::Continue);
    EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, -1), 2);
    EXPECT_TRUE(fakes.ads->shows.empty());
    EXPECT_EQ(app_events("RewardedVideo"), 0);
    EXPECT_TRUE(fakes.attribution->events.empty());
    EXPECT_EQ(Time::time_scale(), 1.f);
    EXPECT_FALSE(sound_muted());
}

TEST_F(AdsHandlerTest, ShowingPausesReportsAndRecordsTheAdView) {
    // Earnings are set to the total asked for by entry 3 of the level table, which is what makes
    // the reported Level come out as 3 further down.
    game::economy_helper::set_earned_usd(game::economy_helper::level_table()[3].usd_request_total);
    manager->ShowRewarded(VideoPurpose::MultiplyCoins);
    EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, -1), 3);
    EXPECT_EQ(Time::time_scale(), 0.f);
    EXPECT_TRUE(sound_muted());
    EXPECT_EQ(fakes.ads->shows.size(), 1u);

    // Other app events may be in the list, so the one wanted is picked by name; the assertion
    // after the loop guards the reads through the pointer.
    const engine::FakeSocial::AppEvent* ev = nullptr;
    for (const auto& e : fakes.social->app_events)
        if (e.name == "RewardedVideo") ev = &e;
    ASSERT_NE(ev, nullptr);
    ASSERT_EQ(ev->parameters.size(), 3u);
    EXPECT_EQ(ev->parameters[0].key, "Purpose");
    EXPECT_EQ(ev->parameters[0].value_text(), "MultiplyCoins");
    EXPECT_EQ(ev->parameters[1].key, "From");
    // From carries the same text as Purpose.
    EXPECT_EQ(ev->parameters[1].value_text(), "MultiplyCoins");
    EXPECT_EQ(ev->parameters[2].key, "Level");
    EXPECT_TRUE(ev->parameters[2].is_number());
    EXPECT_EQ(ev->parameters[2].value_text(), "3");

    EXPECT_EQ(messages("vidlane").back(), "Vidlane.show(Vidlane.REWARDED_VIDEO) call");
    ASSERT_EQ(fakes.attribution->events.size(), 1u);
    EXPECT_EQ(fakes.attribution->events[0].name, engine::AttributionService::kAdViewEvent);
    EXPECT_EQ(fakes.attribution->events[0].parameters[0].second, "REWARDED_VIDEO");

    // The game stays paused while the video is on show, however long it takes.
    step(120);
    EXPECT_EQ(Time::time_scale(), 0.f);
    fakes.ads->play_closed(true);
    step();
    EXPECT_EQ(Time::time_scale(), 1.f);
    EXPECT_FALSE(sound_muted());
}

// ---- paying the purposes ----

TEST_F(AdsHandlerTest, FreeCoinsWatchedPaysTheBonusVideoClosedEarlyPaysNothing) {
    // The early close comes first, so the balance can be compared exactly with the starting one
    // before the watched video changes it.
    const double before = game::economy_helper::get_soft();
    watch(VideoPurpose::FreeCoins, false);
    EXPECT_TRUE(Log::contains("!!! Rewarded video canceled"));
    EXPECT_EQ(game::economy_helper::get_soft(), before);
    EXPECT_EQ(game::receive_GUI_popup::instance.get(), nullptr);
    EXPECT_EQ(Time::time_scale(), 1.f);

    watch(VideoPurpose::FreeCoins, true);
    EXPECT_TRUE(Log::contains("!!! Rewarded video watched: FreeCoins"));
    // The bonus is a tenth of the soft currency that one dollar is worth. The tolerance allows for
    // rounding, since the gain is the difference of two doubles.
    EXPECT_NEAR(game::economy_helper::get_soft() - before, game::economy_helper::get_soft_per_usd() * 0.1,
                1e-6);
    ASSERT_NE(game::receive_GUI_popup::instance.get(), nullptr);
    EXPECT_TRUE(game::receive_GUI_popup::instance->game_object()->active_in_hierarchy());
}

TEST_F(AdsHandlerTest, FreeCoinsWatchedWithNoControllerIsPaidByTheNextControllerThatWakes) {
    // The destroyed controller is gone only after a step, so the test asserts that before it
    // starts the video.
    engine::destroy(game::game_controller::instance()->game_object());
    step();
    ASSERT_EQ(game::game_controller::instance(), nullptr);
    const double before = game::economy_helper::get_soft();

    watch(VideoPurpose::FreeCoins, true);
    step(60);  // a second with no controller: the reward waits
    EXPECT_EQ(game::economy_helper::get_soft(), before);
    EXPECT_EQ(game::receive_GUI_popup::instance.get(), nullptr);

    // The new controller picks up the waiting reward within one frame. The further 60 frames below
    // would show a second payment if the reward were not cleared once paid.
    GameObject::create("game_controller")->add_component<game::game_controller>();
    step();
    EXPECT_NEAR(game::economy_helper::get_soft() - before, game::economy_helper::get_soft_per_usd() * 0.1,
                1e-6);
    ASSERT_NE(game::receive_GUI_popup::instance.get(), nullptr);
    step(60);
    EXPECT_NEAR(game::economy_helper::get_soft() - before, game::economy_helper::get_soft_per_usd() * 0.1,
                1e-6)
        << "paid once";
}

TEST_F(AdsHandlerTest, MultiplyCoinsGoesToTheGameOverScreenWatchedOrNot) {
    struct Case {
        bool finished;
        const char* line;
        bool paid;
    } cases[] = {
        {true, "game_over_GUI.AdsHandler_OnRewardedVideoWatched()", true},
        {false, "game_over_GUI.AdsHandler_OnRewardedVideoCanceled()", false},
    };
    // Both outcomes must reach the screen, but only a watched video sets the flag. The log and the
    // static flag are reset on each pass, as the watched case would otherwise leave its line and a
    // true flag for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished ? "watched" : "closed early");
        Log::clear();
        game::game_over_GUI::is_video_watched = false;
        game::game_over_GUI::load(true, "GREAT!", 3);
        step();
        ASSERT_NE(game::game_over_GUI::Instance.get(), nullptr);
        watch(VideoPurpose::MultiplyCoins, c.finished);
        EXPECT_EQ(Log::count(c.line), 1);
        EXPECT_EQ(game::game_over_GUI::is_video_watched, c.paid);
        EXPECT_EQ(Time::time_scale(), 1.f);
        // Removes the screen and steps, so that the next pass starts without one and its load
        // opens a new screen.
        engine::destroy(game::game_over_GUI::Instance->game_object());
        step();
    }
}

TEST_F(AdsHandlerTest, ContinueGoesToTheOfferWatchedOrNot) {
    // No offer has been opened in this test, and both outcomes are still logged by it. The count
    // of ContinueUsed stays at 1 after the second video, so a cancelled one does not count as a
    // use.
    watch(VideoPurpose::Continue, true);
    EXPECT_EQ(Log::count("continue_GUI_popup.AdsHandler_OnRewardedVideoWatched()"), 1);
    EXPECT_EQ(app_events("ContinueUsed"), 1);
    watch(VideoPurpose::Continue, false);
    EXPECT_EQ(Log::count("continue_GUI_popup.AdsHandler_OnRewardedVideoCanceled()"), 1);
    EXPECT_EQ(app_events("ContinueUsed"), 1);
    EXPECT_EQ(Time::time_scale(), 1.f);
}

TEST_F(AdsHandlerTest, FreeUpgradeWaitsForThePanelAndClearsTheOfferEitherWay) {
    // The outcome needs two things, a home screen and a panel assigned to its manager, and the
    // test supplies them one at a time to show that neither alone settles it.
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "watched" : "closed early");
        watch(VideoPurpose::FreeUpgrade, finished);
        step(30);  // no home screen yet: the reward waits, frame after frame
        GameObject* home = place_home();
        step();
        GameObject* panel_obj = GameObject::create("upgradeCarPanel");
        auto* panel = panel_obj->add_component<game::UpgradeCar>();
        panel->set_GiveFreeUpgrade(true);
        step(3);
        EXPECT_TRUE(panel->GiveFreeUpgrade()) << "a panel the home screen does not hold is not paid";
        // Assigning the panel changes nothing by itself; the manager finds it while polling in the
        // next frame. That is why the flag is checked once before the step and once after it.
        home->get_component<game::HomeManager>()->upgradeCarPanel = panel_obj;
        EXPECT_TRUE(panel->GiveFreeUpgrade()) << "nothing before the frame in which the panel is found";
        step();
        // The offer flag is cleared for a cancelled video too. The stored engine level tells the
        // two apart: 1 after a watched video, 0 after a cancelled one.
        EXPECT_FALSE(panel->GiveFreeUpgrade());
        EXPECT_EQ(Preferences::get_int(prefs::upgrade_engine(0).name, 0), finished ? 1 : 0)
            << "the free slot is 0 after the write";
        // Once settled, a later panel is left alone.
        engine::destroy(panel_obj);
        step();
        auto* later = GameObject::create("upgradeCarPanel")->add_component<game::UpgradeCar>();
        later->set_GiveFreeUpgrade(true);
        // This panel is assigned just as the first was, so its flag would be cleared if the
        // settled reward were still pending.
        home->get_component<game::HomeManager>()->upgradeCarPanel = later->game_object();
        step(3);
        EXPECT_TRUE(later->GiveFreeUpgrade());
        engine::destroy(later->game_object());
        engine::destroy(home);
        // The watched pass leaves an engine level of 1 in the store, which would make the
        // cancelled pass fail its check for 0.
        Preferences::delete_all();
        step();
    }
}

TEST_F(AdsHandlerTest, BoostAndDailyDoublingAreCalledAtOnceOnlyWhenWatched) {
    // The cancelled video is played first so that the count of 1 after the second can come only
    // from the watched one.
    watch(VideoPurpose::ExpMultiplier, false);
    EXPECT_FALSE(Log::contains("onRewardedShown"));
    watch(VideoPurpose::ExpMultiplier, true);
    EXPECT_EQ(Log::count("onRewardedShown"), 1);

    // A doubling with no receipt open grants nothing, and does not wait for a later one.
    watch(VideoPurpose::DoubleDaily, true);
    game::receive_GUI_popup::load("Daily gift", 0, -1, 500, 0, 0, 0, std::nullopt, true);
    step(3);
    EXPECT_FALSE(Log::contains("onRewardedShown DoubleDaily"));

    // Taken after the receipt was opened, so the difference below is the doubling alone: 500 more
    // for a receipt of 500.
    const double before = game::economy_helper::get_soft();
    watch(VideoPurpose::DoubleDaily, false);
    EXPECT_EQ(game::economy_helper::get_soft(), before);
    watch(VideoPurpose::DoubleDaily, true);
    EXPECT_EQ(Log::count("onRewardedShown DoubleDaily"), 1);
    EXPECT_NEAR(game::economy_helper::get_soft() - before, 500, 1e-9);
}

TEST_F(AdsHandlerTest, StoredPurposeOutsideTheListOnlyLogsAndLiftsThePause) {
    struct Case {
        int stored;
        bool finished;
        const char* line;
    } cases[] = {
        {0, true, "!!! Rewarded video watched: None"},
        {7, true, "!!! Rewarded video watched: 7"},
        {-3, true, "!!! Rewarded video watched: -3"},
        {7, false, "!!! Rewarded video canceled"},
    };
    const double soft = game::economy_helper::get_soft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Log::clear();
        // None is a purpose like the others at this stage: the video is shown and the game pauses.
        // The stored value is then overwritten before the video closes, which works because the
        // manager reads the purpose from the preferences at the close and does not remember the
        // one it was asked for.
        manager->ShowRewarded(VideoPurpose::None);
        ASSERT_EQ(Time::time_scale(), 0.f);
        Preferences::set_int(prefs::video_purpose.name,
                             c.stored);  // as a store written by another build might hold
        fakes.ads->play_closed(c.finished);
        step(3);
        // A value with a name is logged by that name, as 0 gives None; others are logged as plain
        // numbers, such as 7 or -3. None of them may pay or reach a receiver, yet the pause and
        // the mute must still be lifted.
        EXPECT_TRUE(Log::contains(c.line));
        EXPECT_EQ(Time::time_scale(), 1.f);
        EXPECT_FALSE(sound_muted());
        EXPECT_EQ(game::economy_helper::get_soft(), soft);
        EXPECT_EQ(game::receive_GUI_popup::instance.get(), nullptr);
        EXPECT_FALSE(Log::contains("continue_GUI_popup.AdsHandler_"));
        EXPECT_FALSE(Log::contains("onRewardedShown"));
    }
}

TEST_F(AdsHandlerTest, ClosedNoticeWithoutAStoredPurposeReadsNone) {
    // SetUp asks for no video, so here the closing notice comes without a show before it, and the
    // missing key reads as None.
    Preferences::delete_key(prefs::video_purpose.name);
    fakes.ads->play_closed(true);
    step();
    EXPECT_TRUE(Log::contains("!!! Rewarded video watched: None"));
    EXPECT_EQ(Time::time_scale(), 1.f);
}

// ---- a video that fails to show ----

TEST_F(AdsHandlerTest, ShowFailureLiftsThePauseAndCountsAsClosedEarly) {
    // The fake accepts the call and reports the failure afterwards, so the game is paused right
    // after ShowRewarded and released one frame later. The outcome then takes the same path as a
    // video closed early.
    fakes.ads->on_show = engine::FakeAds::ShowOutcome::Fail;
    manager->ShowRewarded(VideoPurpose::Continue);
    EXPECT_EQ(Time::time_scale(), 0.f);
    step();
    EXPECT_EQ(Time::time_scale(), 1.f) << "the game is not left frozen";
    EXPECT_FALSE(sound_muted());
    EXPECT_FALSE(manager->video_on_show());
    EXPECT_EQ(Log::count("continue_GUI_popup.AdsHandler_OnRewardedVideoCanceled()"), 1);
    EXPECT_FALSE(Log::contains("continue_GUI_popup.AdsHandler_OnRewardedVideoWatched()"));

    // A failure notice for a video this manager did not ask for changes nothing.
    Log::clear();
    // Half speed serves as a marker: had the manager lifted a pause here, the scale would have
    // become 1.
    Time::set_time_scale(0.5f);
    fakes.ads->play_show_failed();
    step();
    EXPECT_EQ(Time::time_scale(), 0.5f);
    EXPECT_FALSE(Log::contains("continue_GUI_popup.AdsHandler_"));
    // The time scale is static, so normal speed is put back before the test ends.
    Time::set_time_scale(1);
}

TEST_F(AdsHandlerTest, TheOtherNoticesDoNothing) {
    manager->ShowRewarded(VideoPurpose::FreeCoins);
    const double soft = game::economy_helper::get_soft();
    // The notice that the video finished is among these and does not pay either. Payment and the
    // end of the pause both hang on the closed notice, sent last with finished set to true.
    fakes.ads->play_shown();
    fakes.ads->play_finished();
    fakes.ads->play_failed_to_load();
    fakes.ads->play_expired();
    fakes.ads->play_clicked();
    step(3);
    EXPECT_EQ(Time::time_scale(), 0.f) << "only the closed notice ends the video";
    EXPECT_EQ(game::economy_helper::get_soft(), soft);
    fakes.ads->play_closed(true);
    step();
    EXPECT_GT(game::economy_helper::get_soft(), soft);
}

// ---- across scene loads ----

TEST_F(AdsHandlerTest, RewardOfAVideoClosedWithNoScreenIsPaidToTheNextScreenAfterASceneLoad) {
    game::game_over_GUI::load(true, "GREAT!", 3);
    step();
    // The video is asked for while the screen is open, then the screen is destroyed and the scene
    // replaced before the video closes. Only the kept manager and the stored purpose link the
    // reward to its receiver.
    manager->ShowRewarded(VideoPurpose::MultiplyCoins);
    engine::destroy(game::game_over_GUI::Instance->game_object());
    ASSERT_TRUE(eng->load_scene_now(kEmptyScene));
    step(2);
    EXPECT_EQ(Preferences::get_int(prefs::video_purpose.name, -1), 3) << "the purpose survives the load";
    EXPECT_EQ(AdsHandler::instance.get(), manager);

    fakes.ads->play_closed(true);
    step(60);  // a second with no game-over screen: the reward waits
    EXPECT_FALSE(Log::contains("game_over_GUI.AdsHandler_OnRewardedVideoWatched()"));
    // A second load, this time with the reward already waiting, shows that the pending state also
    // survives a change of scene. The next screen then receives it exactly once.
    ASSERT_TRUE(eng->load_scene_now(kEmptyScene));
    step(2);
    game::game_over_GUI::load(true, "GREAT!", 3);
    step();
    EXPECT_EQ(Log::count("game_over_GUI.AdsHandler_OnRewardedVideoWatched()"), 1);
    EXPECT_TRUE(game::game_over_GUI::is_video_watched);
}

TEST_F(AdsHandlerTest, EveryLoadedNoticeReachesTheFirstActiveGameOverScreen) {
    const int before = static_cast<int>(messages("vidlane").size());
    // No game-over screen exists yet, so the three notices have nobody to go to. Each is still
    // logged at once, giving three more lines than before.
    for (int i = 0; i < 3; ++i) fakes.ads->play_loaded();
    step(5);
    EXPECT_EQ(static_cast<int>(messages("vidlane").size()), before + 3);
    EXPECT_EQ(messages("vidlane").back(), "interstitial loaded");

    fakes.ads->available = false;  // the screen opens without its video button
    game::game_over_GUI::load(true, "GREAT!", 3);
    step();
    game::game_over_GUI* s = game::game_over_GUI::Instance.get();
    ASSERT_NE(s, nullptr);
    // With no video available the button starts hidden, so finding it active after one frame means
    // that a waiting notice switched it on.
    ASSERT_TRUE(s->free_coins_btn);
    EXPECT_TRUE(s->free_coins_btn->game_object()->active_self()) << "the waiting notices were delivered";

    // A screen switched off takes no notice.
    s->free_coins_btn->game_object()->set_active(false);
    s->game_object()->set_active(false);
    fakes.ads->play_loaded();
    step(2);
    s->game_object()->set_active(true);
    // No frame runs between switching the screen back on and this check, so it covers only the
    // time while the screen was off.
    EXPECT_FALSE(s->free_coins_btn->game_object()->active_self());
}

// ---- a continue in a race ----

TEST_F(AdsHandlerTest, ContinueByVideoInARaceMutesTheCarAndResumesTheRun) {
    // The race scene is registered here and not in SetUp, since this is the one test that loads
    // it. The frames after the load let its objects start before their instances are read.
    content::register_race();
    ASSERT_TRUE(eng->load_scene_now(content::race_scene_name(0, true)));
    step(3);
    game::GameManager* gm = game::GameManager::Instance.get();
    game::CarController* car = game::CarController::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(AdsHandler::instance.get(), manager);

    // The driver's head touches the ground.
    auto* head = engine::find_object_of_type<game::DeadTrigger>();
    ASSERT_NE(head, nullptr);
    GameObject* ground = GameObject::create("test_ground");
    ground->set_tag("Ground");
    head->on_trigger_enter_2d(*ground->add_component<engine::BoxCollider2D>());
    engine::destroy(ground);
    game::continue_GUI_popup* offer = game::continue_GUI_popup::instance.get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(gm->isDead);
    ASSERT_TRUE(offer->continueButton->interactable());

    // The click goes through the real offer button, so it covers the whole path from the popup to
    // the manager. The car's engine source is checked on its own because sound_muted() looks only
    // below the sound manager.
    offer->continueButton->click();
    EXPECT_EQ(Time::time_scale(), 0.f);
    ASSERT_TRUE(car->EngineSoundS);
    EXPECT_TRUE(car->EngineSoundS->mute());
    advance(8);  // longer than the offer's countdown: the video holds it
    EXPECT_TRUE(gm->isDead);
    EXPECT_EQ(Log::count("StartDead()"), 0);

    fakes.ads->play_closed(true);
    // One frame after the close the run is alive again, the offer hidden, and time and engine
    // sound restored. The extra second that follows shows that the death does not come back once
    // time runs, and that StartDead() was never reached.
    step();
    EXPECT_FALSE(gm->isDead);
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 1.f);
    EXPECT_FALSE(car->EngineSoundS->mute());
    advance(1);
    EXPECT_FALSE(gm->isDead);
    EXPECT_EQ(Log::count("StartDead()"), 0);
}

}  // namespace
