/*
 * Takes the continue offer through a loaded race scene: the fixture loads the first map,
 * head_contact() reports the driver's fall and hands back the popup, and the tests then click,
 * wait or call the popup's video callbacks. The offer stops game time while its own countdown runs
 * on real time, so every wait here has to be read against the right clock. Outcomes are read from
 * the game manager, the time scale, the wallet and the events kept by the fake social service. An
 * ending is recognised by the StartDead() line in the log, and its count shows whether a run ended
 * twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/race/RaceContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/DeadTrigger.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"
#include "game/services/AdsHandler.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Time;
using game::continue_GUI_popup;
using game::economy_helper;
using game::GameManager;

// A race on the first map with the continue offer's template; the driver goes down through the head
// trigger of the vehicle, as in play.
class ContinueOfferTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
        content::register_race();
        // Comes last, since the scene is built from the content registered above. A fatal failure
        // inside start_race() returns from that helper alone, but gtest then skips the test body.
        start_race();
    }

    void start_race() {
        ASSERT_TRUE(eng->load_scene_now(content::race_scene_name(0, true)));
        // Gives the loaded scene three frames to run before its singletons are looked up.
        step(3);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        ASSERT_NE(game::CarController::Instance.get(), nullptr);
    }

    // The driver's head touches the ground.
    continue_GUI_popup* head_contact() {
        auto* head = engine::find_object_of_type<game::DeadTrigger>();
        // EXPECT and an early return stand in for ASSERT, which needs a function that returns
        // void. Callers get null and do the fatal check themselves.
        EXPECT_NE(head, nullptr);
        if (!head) return nullptr;
        GameObject* ground = GameObject::create("test_ground");
        ground->set_tag("Ground");
        // The ground lies far below the track and the handler is called directly, so the contact
        // does not wait for physics to find an overlap.
        ground->transform()->set_position({0, -500, 0});
        auto* box = ground->add_component<engine::BoxCollider2D>();
        head->on_trigger_enter_2d(*box);
        // Removed again so that a test with several falls does not pile up grounds in the scene.
        engine::destroy(ground);
        return continue_GUI_popup::instance.get();
    }

    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Reads as 0 while the run is still open and 1 once it has ended; 2 would mean that two paths
    // both ended it.
    static int start_dead_count() { return Log::count("StartDead()"); }

    // The pointers lead into the fake's own list, so read them before the list changes.
    std::vector<const engine::FakeSocial::AppEvent*> events(const std::string& name) const {
        std::vector<const engine::FakeSocial::AppEvent*> out;
        for (const auto& e : fakes.social->app_events)
            if (e.name == name) out.push_back(&e);
        return out;
    }
};

TEST_F(ContinueOfferTest, OfferPausesTheRaceAndCountsDownOnRealTime) {
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->game_object()->active_in_hierarchy());
    EXPECT_EQ(offer->transform()->parent(), game::share_GUI::Instance->transform());
    EXPECT_EQ(Time::time_scale(), 0.f);
    EXPECT_EQ(text(offer->countdownText), "5");
    ASSERT_TRUE(offer->countdownImage);
    EXPECT_NEAR(offer->countdownImage->fill_amount(), 1.f, 0.01f);

    // The game clock is noted so the check after the wait can demand exactly the same value, not
    // just a small difference.
    const float game_time = Time::time();
    advance(2.5);
    EXPECT_EQ(Time::time(), game_time) << "the race stands still";
    // The countdown lasts 5 s: after 2.5 s the ring is at 1 - 2.5 / 5 = 0.5 and the number shown
    // is the whole seconds left, 2. The tolerance covers the length of a frame.
    EXPECT_NEAR(offer->countdownImage->fill_amount(), 0.5f, 0.02f);
    EXPECT_EQ(text(offer->countdownText), "2");
    EXPECT_EQ(start_dead_count(), 0);

    // 2.5 + 2.6 = 5.1 s, just past the end of the countdown.
    advance(2.6);
    EXPECT_EQ(start_dead_count(), 1) << "timed out";
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 1.f);
    EXPECT_EQ(offer->countdownImage->fill_amount(), 0.f);
    EXPECT_EQ(text(offer->countdownText), "0");

    // Two more seconds show that the finished countdown does not fire again, and the single Race
    // event confirms it from the reporting side.
    advance(2);
    EXPECT_EQ(start_dead_count(), 1);
    ASSERT_EQ(events("Race").size(), 1u);
    // The third parameter is the reason, sent with an underscore in place of the space.
    EXPECT_EQ(events("Race")[0]->parameters[2].value_text(), "driver_down");
}

TEST_F(ContinueOfferTest, DeclineStartsTheEndingOnceAndStopsTheCountdown) {
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    advance(1);
    ASSERT_TRUE(offer->noThanksButton);
    offer->noThanksButton->click();
    EXPECT_EQ(start_dead_count(), 1);
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 1.f);
    // About 4 s of the countdown were left at the click. Waiting 6 s would let it run out and log
    // a second ending if declining had not stopped it.
    advance(6);
    EXPECT_EQ(start_dead_count(), 1) << "the stopped countdown ends nothing";
    EXPECT_EQ(events("Race").size(), 1u);
}

TEST_F(ContinueOfferTest, ShowAgainRestartsOneCountdownFromFive) {
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    advance(2);
    offer->Show();
    EXPECT_EQ(text(offer->countdownText), "5");
    // The first countdown had 3 s left when Show() was called, so it would have ended within these
    // 4 s. The new one still has 1 s to go.
    advance(4);
    EXPECT_EQ(start_dead_count(), 0) << "the first countdown no longer runs";
    // 4 + 1.2 = 5.2 s since Show(), so the second countdown has now run out, and the count of 1
    // shows it was the only one.
    advance(1.2);
    EXPECT_EQ(start_dead_count(), 1);
}

TEST_F(ContinueOfferTest, GoldPriceRisesEachContinueAndResetsAtTheNextRun) {
    // The three prices 1, 2 and 3 add up to 6, so the purse goes 6, 5, 3, 0.
    economy_helper::set_hard(6);
    const float expected_gold_after[] = {5, 3, 0};  // exactly enough for the third one leaves 0
    for (int price = 1; price <= 3; ++price) {
        SCOPED_TRACE(price);
        continue_GUI_popup* offer = head_contact();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->game_object()->active_self());
        EXPECT_EQ(text(offer->priceGoldText), "CONTINUE " + std::to_string(price));
        offer->buyContinue();
        EXPECT_FLOAT_EQ(economy_helper::get_hard(), expected_gold_after[price - 1]);
        // continueCount starts at 1 and doubles as the gold price: buying at 1 leaves 2, the price
        // of the next offer.
        EXPECT_EQ(continue_GUI_popup::continueCount, price + 1);
        EXPECT_FALSE(offer->game_object()->active_self());
        step(2);
    }
    const auto spends = events("GoldSpend");
    ASSERT_EQ(spends.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(spends[static_cast<std::size_t>(i)]->parameters.size(), 3u);
        // Count is the number of the continue just bought, not the raised counter: after the first
        // purchase continueCount is already 2 while the event says 1.
        const auto& count = spends[static_cast<std::size_t>(i)]->parameters[2];
        EXPECT_EQ(count.key, "Count");
        EXPECT_TRUE(count.is_number());
        EXPECT_EQ(count.value_text(), std::to_string(i + 1));
    }
    const auto used = events("ContinueUsed");
    ASSERT_EQ(used.size(), 3u);
    EXPECT_EQ(used[0]->parameters[0].value_text(), "Gold");
    EXPECT_TRUE(used[0]->parameters[1].is_number());
    EXPECT_EQ(start_dead_count(), 0);

    // continueCount is static and stands at 4 here. Loading the race again has to bring it back to
    // 1, or the next offer would read "CONTINUE 4".
    start_race();
    economy_helper::set_hard(10);
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(text(offer->priceGoldText), "CONTINUE 1");
    EXPECT_EQ(text(offer->goldText), "10");
}

TEST_F(ContinueOfferTest, TooLittleGoldOnlyStopsTheCountdownAndSaysSo) {
    economy_helper::set_hard(0);
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    GameObject* notice = offer->shortGoldNotice.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->active_self());
    // The price is 1 and the purse is empty. The attempt must leave the gold, the price, the pause
    // and the fallen driver as they were.
    offer->buyContinue();
    EXPECT_TRUE(notice->active_self()) << "the player is told why nothing happened";
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    EXPECT_EQ(continue_GUI_popup::continueCount, 1);
    EXPECT_TRUE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 0.f);
    EXPECT_TRUE(GameManager::Instance->isDead);
    EXPECT_TRUE(events("GoldSpend").empty());
    // Longer than a whole countdown, so the player may now take any time to decide; declining
    // remains a way out, as the click below shows.
    advance(6);
    EXPECT_EQ(start_dead_count(), 0) << "no countdown runs any more";
    EXPECT_TRUE(offer->game_object()->active_self());

    offer->noThanksButton->click();
    EXPECT_EQ(start_dead_count(), 1);
    // Reopens the same popup object, which still carries the notice from the failed purchase
    // unless Show() hides it.
    offer->Show();
    EXPECT_FALSE(notice->active_self()) << "a new offer starts without it";
}

TEST_F(ContinueOfferTest, GoldContinueLiftsRefuelsBoostsAndResumes) {
    economy_helper::set_hard(3);
    GameManager* gm = GameManager::Instance.get();
    game::CarController* car = game::CarController::Instance.get();
    // Below the full 100, so that the refill can be seen.
    gm->TotalFuel = 40;
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    // Nearly upside down, so a rotation of 0 afterwards proves that the continue sets the car
    // upright. The height is read next because the lift of 5 is relative to where the car lies.
    car->transform()->set_rotation(170);
    const float y = car->transform()->position().y;

    offer->buyContinue();
    EXPECT_FALSE(gm->isDead);
    EXPECT_FLOAT_EQ(car->transform()->position().y, y + 5);
    EXPECT_EQ(car->transform()->rotation(), 0.f);
    EXPECT_TRUE(car->is_boosting);
    EXPECT_EQ(Time::time_scale(), 1.f);
    EXPECT_EQ(Log::count("PlayContinueLogic()"), 1);

    advance(0.5);
    EXPECT_EQ(gm->TotalFuel, 100.f) << "the refill runs once time runs again";

    // The next head contact opens the offer again, with a fresh countdown and the next price.
    continue_GUI_popup* again = head_contact();
    EXPECT_EQ(again, offer) << "made once and reused";
    EXPECT_TRUE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 0.f);
    EXPECT_EQ(text(offer->countdownText), "5");
    EXPECT_EQ(text(offer->priceGoldText), "CONTINUE 2");
}

TEST_F(ContinueOfferTest, VideoContinueKeepsThePriceAndTheButtonFollowsTheVideo) {
    fakes.ads->initialize("key");
    // No video at first: the button's state is taken when the offer opens, so the test needs one
    // opening without a video and one with it.
    fakes.ads->available = false;
    GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->continueButton);
    EXPECT_FALSE(offer->continueButton->interactable());
    fakes.ads->available = true;
    offer->Show();  // the driver is still down: the offer reopens
    EXPECT_TRUE(offer->continueButton->interactable());

    offer->continueButton->click();
    EXPECT_TRUE(Log::contains("continue button clicked for video. purpose = continue"));
    // The purpose is stored for whoever handles the finished video; 2 is the continue. The default
    // of -1 keeps a missing key from passing.
    EXPECT_EQ(engine::Preferences::get_int(prefs::video_purpose.name, -1), 2);
    advance(6);
    EXPECT_EQ(start_dead_count(), 0) << "the countdown stopped for the video";

    // The reward callback is called directly. It resumes the race like a gold continue but leaves
    // continueCount at 1, so the next gold price does not rise.
    offer->OnRewardedVideoWatched();
    EXPECT_EQ(continue_GUI_popup::continueCount, 1);
    EXPECT_FALSE(GameManager::Instance->isDead);
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 1.f);
    const auto used = events("ContinueUsed");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]->parameters[0].value_text(), "Video");
}

TEST_F(ContinueOfferTest, CanceledVideoEndsTheRunOnce) {
    continue_GUI_popup* offer = head_contact();
    ASSERT_NE(offer, nullptr);
    // Calls the handler, not the button, so the test does not depend on the button being
    // clickable.
    offer->on_continue_click();
    offer->OnRewardedVideoCanceled();
    EXPECT_EQ(start_dead_count(), 1);
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(Time::time_scale(), 1.f);
    // The countdown was stopped by the click and the run ended by the cancel, so waiting past 5 s
    // must add no second ending.
    advance(6);
    EXPECT_EQ(start_dead_count(), 1);
}

}  // namespace
