/*
 * Follows the result screen from its opening to the way out: load() creates it, the next frame
 * fills it, and after 2 s a chest appears whose opening pays the run's reward and uncovers the
 * buttons. Videos and shares are played on top of that through the screen's callbacks and buttons.
 * The run reaches the screen through shared state: the static race_distance_record, the static
 * experience and video flag of game_over_GUI, and the counters object on the popup root. That
 * state outlives a screen, so the fixture resets it, and loops destroy each screen and run a frame
 * before opening the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/race/GameOverContent.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/race/game_over_GUI.h"
#include "game/race/race_distance_record.h"
#include "game/services/AdsHandler.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using game::economy_helper;
using game::game_over_GUI;
using game::race_distance_record;

// The end of a run outside a race scene: the popup root, the game controller, the run's counters on the
// popup root (as the race HUD makes them) and a result screen opened the way the controller opens it.
class GameOverTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
        content::register_reward_templates();
        content::register_game_over_template();
        content::create_popup_root();
        GameObject::create("game_controller")->add_component<game::game_controller>();
        // The counters start without labels or icons: four nulls are passed, and the result screen
        // later attaches its own.
        counters = game::shop_GUI::init_playing(nullptr, nullptr, nullptr, nullptr);
        step();
        ASSERT_NE(counters, nullptr);
        // Sets the length of the run to 1000, against which the chest tests measure the distance
        // driven.
        race_distance_record::begin_run(1000);
        // Both are static and would otherwise carry over from the previous test.
        game_over_GUI::exp = 0;
        game_over_GUI::is_video_watched = false;
    }

    // Opens a result screen and runs the frame in which it starts.
    game_over_GUI* open(bool win, int stars, const std::string& text = "GREAT!") {
        game_over_GUI::load(win, text, stars);
        step();
        return game_over_GUI::Instance.get();
    }

    // The screen has opened for 2 s and its chest is on show.
    game_over_GUI* open_to_chest(bool win, int stars) {
        game_over_GUI* s = open(win, stars);
        advance(2.1);
        return s;
    }

    // A missing reference counts as not shown. A check that something is hidden therefore also
    // passes when the part does not exist; a check that it is shown needs both the part and all
    // its parents active.
    static bool shown(const engine::Ref<GameObject>& g) { return g && g->active_in_hierarchy(); }
    template <class T>
    static bool shown(const engine::Ref<T>& c) {
        // Serves components by asking about their object. A Ref<GameObject> takes the plain
        // overload above, because a non-template match wins.
        return c && c->game_object()->active_in_hierarchy();
    }
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

    // Lit stars of the widget: a lit star is tinted white, an unlit one grey.
    static int lit_stars(game_over_GUI* s) {
        int n = 0;
        // Relies on the first three children of the widget being the star images.
        engine::Transform* t = s->stars_3_->transform();
        for (int i = 0; i < 3; ++i)
            n += t->get_child(i)->game_object()->get_component<engine::Image>()->color().r > 0.9f;
        return n;
    }

    // Makes the ad network report a video ready and puts the video manager in place.
    void video_ready() {
        // Call this before open() when the test needs the video button at the opening, since the
        // screen looks at readiness then.
        fakes.ads->initialize("key");
        fakes.ads->available = true;
        GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
    }

    // Points at a component that lives in the scene and is not owned by the fixture; set anew in
    // every SetUp().
    game::shop_GUI* counters = nullptr;
};

// ---- filling ----

TEST_F(GameOverTest, FillShowsTheOutcomeStarsAndReplayOrNext) {
    // Next appears for a win that still has a star to gain, so with 1 or 2 stars. A win with 3
    // stars and a failure of any kind give replay, labelled AGAIN after a win and RETRY after a
    // failure.
    struct Case {
        bool win;
        int stars;
        bool next;  // next shown instead of replay
        const char* replay_label;
    } cases[] = {
        {true, 1, true, "AGAIN"},   {true, 2, true, "AGAIN"},   {true, 3, false, "AGAIN"},
        {false, 0, false, "RETRY"}, {false, 2, false, "RETRY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "win " : "fail ") + std::to_string(c.stars));
        race_distance_record::distance = 437;
        // Ties the record to the two-star rows, so the record label is seen both shown and hidden,
        // after wins and after failures.
        race_distance_record::is_new_best = c.stars == 2;
        game_over_GUI* s = open(c.win, c.stars, c.win ? "WELL DONE!" : "DRIVER DOWN");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->transform()->parent(), game::share_GUI::Instance->transform());
        EXPECT_EQ(shown(s->WIN_GROUP), c.win);
        EXPECT_EQ(shown(s->FAILED_GROUP), !c.win);
        // The star effects follow the number of stars alone: the failed run with 2 stars shows one
        // too.
        EXPECT_EQ(shown(s->effect_2_stars), c.stars == 2);
        EXPECT_EQ(shown(s->effect_3_stars), c.stars == 3);
        EXPECT_EQ(shown(s->message_win_txt), c.win);
        EXPECT_EQ(shown(s->message_failed_txt), !c.win);
        EXPECT_EQ(text(c.win ? s->message_win_txt : s->message_failed_txt),
                  c.win ? "WELL DONE!" : "DRIVER DOWN");
        // This text goes on to the reward receipt. A win passes on its title, while a failure
        // replaces the reason with a fixed phrase.
        EXPECT_EQ(s->message_for_popup, c.win ? "WELL DONE!" : "for your good effor");
        EXPECT_EQ(game_over_GUI::stars, c.stars);
        EXPECT_EQ(lit_stars(s), c.stars);
        EXPECT_EQ(text(s->distance_txt), "437m");
        EXPECT_EQ(shown(s->record_txt), c.stars == 2);
        // The rows holding these buttons are still hidden, so the buttons' own switches are
        // checked here instead of shown().
        EXPECT_TRUE(s->home_btn->game_object()->active_self());
        EXPECT_FALSE(s->ok_btn->game_object()->active_self());
        EXPECT_EQ(s->next_btn->game_object()->active_self(), c.next);
        EXPECT_EQ(s->replay_btn->game_object()->active_self(), !c.next);
        EXPECT_EQ(text(s->replay_btn_txt), c.replay_label);
        // chest_img refers to whichever of the two pictures fits the outcome, so later steps can
        // use it without asking who won.
        EXPECT_EQ(s->chest_img.get(), c.win ? s->chest_img_win.get() : s->chest_img_failed.get());
        EXPECT_EQ(s->chest_img_win->active_self(), c.win);
        EXPECT_EQ(s->chest_img_failed->active_self(), !c.win);
        // Until the chest: no chest, no button rows, no share-mode overlay.
        EXPECT_FALSE(shown(s->chest_group));
        EXPECT_FALSE(shown(s->button_container));
        EXPECT_FALSE(shown(s->button_container_vert));
        EXPECT_FALSE(shown(s->SearchBox));
        EXPECT_FALSE(shown(s->close_btn));
        // The screen has to be gone before the next row calls load(), and the frame lets the
        // removal take effect.
        engine::destroy(s->game_object());
        step();
    }
}

// The controller's endings open the screen with their titles in capitals: a praise on a win, the reason
// on a failure.
TEST_F(GameOverTest, ControllerEndingsOpenTheScreenWithTheirTitleInCapitals) {
    game::game_controller* gc = game::game_controller::instance();
    ASSERT_NE(gc, nullptr);
    gc->game_over_failed("driver down", 40.2f, 1);
    step();
    game_over_GUI* s = game_over_GUI::Instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shown(s->FAILED_GROUP));
    EXPECT_EQ(text(s->message_failed_txt), "DRIVER DOWN");
    EXPECT_EQ(game_over_GUI::stars, 1);
    engine::destroy(s->game_object());
    step();

    const std::vector<std::string> praises = {"GREAT!", "WELL DONE!", "GOOD JOB!", "WELL PLAYED!"};
    // The praise is drawn anew for each win, so one round would test a single phrase. Eight rounds
    // accept whichever of the four comes up and do not demand that all of them do.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        gc->game_over_success(300.f, 2);
        step();
        s = game_over_GUI::Instance.get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(shown(s->WIN_GROUP));
        const std::string title = text(s->message_win_txt);
        EXPECT_NE(std::find(praises.begin(), praises.end(), title), praises.end()) << title;
        // The receipt's text must repeat the phrase on show and not come from a second draw.
        EXPECT_EQ(s->message_for_popup, title);
        EXPECT_EQ(game_over_GUI::stars, 2);
        engine::destroy(s->game_object());
        step();
    }
}

TEST_F(GameOverTest, LeaveButtonsFollowTheCohort) {
    // Cohort 0 gets home together with replay or next, by the same rule as in the filling test.
    // Cohort 1 gets the single OK button whatever the outcome.
    struct Case {
        int cohort;
        bool win;
        int stars;
        bool home, ok, replay, next;
    } cases[] = {
        {0, true, 3, true, false, true, false},  {0, true, 1, true, false, false, true},
        {0, false, 1, true, false, true, false}, {1, true, 3, false, true, false, false},
        {1, true, 1, false, true, false, false}, {1, false, 0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cohort " + std::to_string(c.cohort) + (c.win ? " win " : " fail ") +
                     std::to_string(c.stars));
        // Set before the screen opens, so that it is in place when the buttons are chosen.
        game::FacebookController::userGroup3 = c.cohort;
        game_over_GUI* s = open_to_chest(c.win, c.stars);
        // The buttons sit in rows that stay hidden until the chest is opened, so without this
        // click none of them would be shown.
        s->open_chest_btn->click();
        EXPECT_EQ(shown(s->home_btn), c.home);
        EXPECT_EQ(shown(s->ok_btn), c.ok);
        EXPECT_EQ(shown(s->replay_btn), c.replay);
        EXPECT_EQ(shown(s->next_btn), c.next);
        engine::destroy(s->game_object());
        step();
    }
}

TEST_F(GameOverTest, OkLeavesForHome) {
    game::FacebookController::userGroup3 = 1;
    game_over_GUI* s = open_to_chest(true, 3);
    s->open_chest_btn->click();
    s->ok_btn->click();
    // Leaving is seen through the stored name of the next scene; the empty default stands for no
    // request.
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name, ""), "Home");
    EXPECT_EQ(messages("game_over").back(), "home");
}

TEST_F(GameOverTest, NextReplaysTheRaceForTheNextStar) {
    game_over_GUI* s = open_to_chest(true, 1);
    s->open_chest_btn->click();
    s->next_btn->click();
    // Next stores "Current", where OK stores "Home": the same race is run again for a further
    // star.
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name, ""), "Current");
    EXPECT_EQ(messages("game_over").back(), "next");
}

// ---- the chest ----

TEST_F(GameOverTest, ChestPopsInAfterTwoSecondsAndOpeningRevealsTheButtons) {
    game_over_GUI* s = open(true, 1);
    advance(1.8);
    EXPECT_FALSE(shown(s->chest_group)) << "not before 2 s";
    // 1.8 + 0.3 = 2.1 s, just past the moment the chest appears. Its picture is then still
    // growing, which the scale check below depends on.
    advance(0.3);
    ASSERT_TRUE(shown(s->chest_group));
    EXPECT_TRUE(shown(s->chest_img_win));
    EXPECT_FALSE(shown(s->button_container));
    EXPECT_FALSE(shown(s->button_container_vert));
    EXPECT_LT(s->chest_img->transform()->local_scale().x, 1.f) << "the chest pops in";
    // Long enough for the growth to finish at exactly full size.
    advance(1.0);
    EXPECT_FLOAT_EQ(s->chest_img->transform()->local_scale().x, 1.f);

    // Clicks the picture and not the OPEN button. The message tells the two apart:
    // "open_chest_image" here, "open_chest_btn" for the button.
    s->chest_img->get_component<engine::Button>()->click();
    EXPECT_FALSE(shown(s->chest_group));
    EXPECT_TRUE(shown(s->button_container));
    EXPECT_TRUE(shown(s->button_container_vert));
    EXPECT_EQ(messages("game_over").back(), "open_chest_image");
}

// Each outcome shows its own chest picture, and that picture is the one whose button opens the chest.
TEST_F(GameOverTest, TheOutcomesChestPictureOpensTheChest) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "fail");
        game_over_GUI* s = open_to_chest(win, 1);
        ASSERT_TRUE(shown(s->chest_group));
        engine::Ref<GameObject> picture = win ? s->chest_img_win : s->chest_img_failed;
        ASSERT_TRUE(shown(picture));
        picture->get_component<engine::Button>()->click();
        EXPECT_FALSE(shown(s->chest_group));
        EXPECT_TRUE(shown(s->button_container));
        EXPECT_EQ(messages("game_over").back(), "open_chest_image");
        // The receipt is a popup of its own, so it is put away separately from the screen; the
        // pointer is tested because it may be null.
        if (game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get())
            receipt->game_object()->set_active(false);
        engine::destroy(s->game_object());
        step();
    }
}

TEST_F(GameOverTest, ChestPaysAShareOfADollarByProgress) {
    // The payout is rate x distance / 1000, doubled for a new record. A failure at 400 gives 0.005
    // x 0.4 = 0.002, or 0.004 with a record; a win at 500 gives 0.015 x 0.5 = 0.0075. Experience
    // comes with a win alone and rises in step with the dollars: 0.0075 gives 180, 0.015 gives 360
    // and 0.03 gives 720.
    struct Case {
        bool win;
        int distance;  // of a level 1000 long
        bool new_best;
        float usd;
        float exp;
        float rate;
        int coin_image;
        const char* message;
    } cases[] = {
        {false, 400, false, 0.002f, 0, 0.005f, 0, "for your good effor"},
        {false, 400, true, 0.004f, 0, 0.005f, 0, "for your good effor (New Record x2)"},
        {true, 1000, false, 0.015f, 360, 0.015f, 1, "GREAT!"},
        {true, 1000, true, 0.03f, 720, 0.015f, 1, "GREAT! (New Record x2)"},
        {true, 500, false, 0.0075f, 180, 0.015f, 1, "GREAT!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "win " : "fail ") + std::to_string(c.distance) +
                     (c.new_best ? " record" : ""));
        race_distance_record::distance = c.distance;
        race_distance_record::is_new_best = c.new_best;
        // Set again for each row, so the experience starts from the same figure whatever the last
        // chest added.
        counters->exp_shown = 1000;
        game_over_GUI* s = open_to_chest(c.win, 3);
        // The screen's standing doubling has already doubled the run's figure.
        ASSERT_FLOAT_EQ(game_over_GUI::exp, 2000);
        const double coins_before = economy_helper::get_soft();
        const float earned_before = economy_helper::get_earned_usd();
        // Taken with the two balances before the chest opens, so the expected coins use the rate
        // from before the payout changes anything.
        const double soft_per_usd = economy_helper::get_soft_per_usd();

        s->open_chest_btn->click();
        EXPECT_FLOAT_EQ(game_over_GUI::amount_usd_for_bonus, c.usd);
        const double coins = static_cast<double>(game_over_GUI::amount_usd_for_bonus) * soft_per_usd;
        // One coin of tolerance, because the wallet holds whole coins while the product may have a
        // fraction.
        EXPECT_NEAR(economy_helper::get_soft() - coins_before, coins, 1.0) << "the wallet is credited";
        // A difference of two float balances (the doublings have raised them): exact to their precision.
        EXPECT_NEAR(economy_helper::get_earned_usd() - earned_before, c.win ? c.usd : 0.f, 1e-7)
            << "only a win counts towards the player level";
        // The chest's experience is added to the run's doubled figure and is not doubled again by
        // the screen: the first win gives 2000 + 360.
        EXPECT_FLOAT_EQ(game_over_GUI::exp, 2000 + c.exp);

        game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get();
        ASSERT_NE(receipt, nullptr);
        EXPECT_TRUE(receipt->game_object()->active_in_hierarchy());
        EXPECT_EQ(text(receipt->message_txt), c.message);
        // The chest pays no gold, so the gold side of the receipt stays empty.
        EXPECT_EQ(receipt->gold_amount, 0.f);
        EXPECT_EQ(receipt->gold_image_index, -1);
        EXPECT_DOUBLE_EQ(receipt->coin_amount, coins);
        EXPECT_EQ(receipt->coin_image_index, c.coin_image);
        EXPECT_NEAR(receipt->exp_amount, c.exp, 1e-3f);
        // The receipt carries the plain rate of the outcome, not the dollars paid: in the second
        // row 0.005 here against a payout of 0.004.
        EXPECT_EQ(receipt->reward_usd, c.rate);
        EXPECT_FALSE(receipt->reward_bundle.has_value());
        EXPECT_EQ(messages("game_over").back(), "open_chest_btn");

        receipt->game_object()->set_active(false);
        engine::destroy(s->game_object());
        step();
    }
}

TEST_F(GameOverTest, ChestPaysOnceWhateverOpensIt) {
    race_distance_record::distance = 1000;
    game_over_GUI* s = open_to_chest(true, 3);
    s->open_chest_btn->click();
    // Noted after the first, paying opening; the later attempts are measured against these
    // figures.
    const double coins = economy_helper::get_soft();
    const float exp = game_over_GUI::exp;
    EXPECT_GT(coins, 0);

    // Shown again, the chest can be clicked again, through its picture and its button in one frame.
    s->show_chest_with_effect();
    advance(2.1);
    ASSERT_TRUE(shown(s->chest_group));
    // Three ways in, one after another without a frame between them, so hiding the chest in a
    // later frame would not be enough to stop a second payout.
    s->chest_img->get_component<engine::Button>()->click();
    s->open_chest_btn->click();
    s->open_chest();
    EXPECT_EQ(economy_helper::get_soft(), coins);
    EXPECT_EQ(game_over_GUI::exp, exp);
    // The later attempts leave no message either, so the reports count one opening per screen.
    EXPECT_EQ(messages("game_over"), (std::vector<std::string>{"open_chest_btn"}));
}

TEST_F(GameOverTest, RunExperienceIsTheCountersNumberNotItsText) {
    // From 10000 on the counter abbreviates ("12.35K"), which does not read back as the figure.
    counters->exp_shown = 12345;
    counters->coins_shown = 20000;
    game_over_GUI* s = open(true, 3);
    // 12345 becomes 24690. Reading the shortened label back would lose the last digits, so the
    // figure has to come from exp_shown.
    EXPECT_FLOAT_EQ(game_over_GUI::exp, 2 * 12345) << "the counter's figure, doubled once by the screen";
    EXPECT_NE(text(s->exp_txt), "12345") << "the screen's counter shows the run";
    // Opening the screen attaches the counters to the screen's own labels and icon; from then on
    // the counters write there. The video button's label belongs to this set and is found by its
    // child name "Text".
    EXPECT_EQ(counters->exp_txt.get(), s->exp_txt.get());
    EXPECT_EQ(counters->coin_txt.get(), s->soft_txt.get());
    EXPECT_EQ(counters->icon_coin.get(), s->coin_icon.get());
    engine::Transform* label = s->free_coins_btn->transform()->find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(counters->free_coins_btn_text.get(), label->game_object()->get_component<engine::Text>());
    EXPECT_EQ(text(counters->free_coins_btn_text).substr(0, 1), "+");
}

// ---- the double-coins video ----

TEST_F(GameOverTest, DoubleCoinsButtonFollowsVideoReadiness) {
    game_over_GUI* s = open(true, 3);
    EXPECT_FALSE(shown(s->free_coins_btn)) << "no video ready at opening";
    // The callback for a video that finishes loading shows the button on a screen that opened
    // without it.
    s->OnRewardedVideoLoaded();
    EXPECT_TRUE(shown(s->free_coins_btn));
    engine::destroy(s->game_object());
    step();

    video_ready();
    s = open(true, 3);
    EXPECT_TRUE(shown(s->free_coins_btn));
    s->free_coins_btn->click();
    EXPECT_FALSE(shown(s->free_coins_btn));
    // The stored purpose is 3 here, where the continue offer stores 2 and free coins 1, so the
    // finished video is credited to the right request.
    EXPECT_EQ(engine::Preferences::get_int(prefs::video_purpose.name, 0), 3)
        << "a MultiplyCoins video is asked for";
    EXPECT_EQ(messages("game_over").back(), "get_free_coins_btn");
    EXPECT_TRUE(Log::contains("continue button clicked for video. purpose = multiply coins"));
}

TEST_F(GameOverTest, WatchedVideoPaysTwiceTheRunsCoinsAndTheButtonStaysAway) {
    counters->coins_shown = 1500;
    game_over_GUI* s = open(true, 3);
    const double before = economy_helper::get_soft();
    // The callback is called directly, without a video being played, so the payout is tested by
    // itself.
    s->OnRewardedVideoWatched();
    EXPECT_TRUE(Log::contains("game_over_GUI.AdsHandler_OnRewardedVideoWatched()"));
    EXPECT_TRUE(game_over_GUI::is_video_watched);
    // The bonus is twice what the run collected, 2 x 1500 = 3000, and it comes on top of the coins
    // already in the wallet.
    EXPECT_NEAR(economy_helper::get_soft() - before, 3000, 1e-9);
    game::receive_GUI_popup* receipt = game::receive_GUI_popup::instance.get();
    ASSERT_NE(receipt, nullptr);
    EXPECT_DOUBLE_EQ(receipt->coin_amount, 3000);

    // The same call showed the button in the readiness test above; here is_video_watched is set
    // and holds it back.
    s->OnRewardedVideoLoaded();
    EXPECT_FALSE(shown(s->free_coins_btn)) << "a video that loads later does not bring the button back";
}

TEST_F(GameOverTest, VideoClosedEarlyKeepsThePlayerOnTheResultAndPaysNothing) {
    race_distance_record::distance = 1000;
    game_over_GUI* s = open(true, 3);
    const double before = economy_helper::get_soft();
    // Unlike the continue offer, where a cancelled video ends the run, a cancel here changes
    // nothing on the screen.
    s->OnRewardedVideoCanceled();
    EXPECT_TRUE(Log::contains("game_over_GUI.AdsHandler_OnRewardedVideoCanceled()"));
    // A few frames, so that a scene change or a removal of the screen that takes effect later
    // would show up in the checks below.
    step(3);
    EXPECT_EQ(engine::Preferences::get_string(prefs::next_scene.name, ""), "")
        << "no way out of the race was taken";
    ASSERT_EQ(game_over_GUI::Instance.get(), s);
    EXPECT_EQ(economy_helper::get_soft(), before);
    EXPECT_FALSE(game_over_GUI::is_video_watched);

    // The chest still comes and pays.
    advance(2.1);
    ASSERT_TRUE(shown(s->chest_group));
    s->open_chest_btn->click();
    EXPECT_GT(economy_helper::get_soft(), before);
}

// ---- share ----

// A share before the chest is opened leaves the screen as it was: the button rows, which would cover the
// chest and its OPEN button, stay hidden until the chest is opened.
TEST_F(GameOverTest, FinishedShareBringsBackOnlyWhatWasShowing) {
    game_over_GUI* s = open(false, 0);
    ASSERT_FALSE(shown(s->button_container));
    // Noted before sharing, because share mode turns the backgrounds off and has to restore these
    // exact states, not simply switch both on.
    const bool win_bg = s->BgWin->active_self(), failed_bg = s->BgFailed->active_self();
    s->share_btn->click();
    // Share mode: the search bar and its close mark instead of the backgrounds, until the share is over.
    EXPECT_TRUE(shown(s->SearchBox));
    EXPECT_TRUE(shown(s->close_btn));
    EXPECT_FALSE(s->BgWin->active_self());
    // Long enough for share mode to end by itself. The chest is due in this time too, so the rows
    // must still be hidden for it.
    advance(2.2);
    EXPECT_FALSE(shown(s->button_container));
    EXPECT_FALSE(shown(s->button_container_vert));
    EXPECT_EQ(s->BgWin->active_self(), win_bg);
    EXPECT_EQ(s->BgFailed->active_self(), failed_bg);
    EXPECT_FALSE(shown(s->SearchBox));
    EXPECT_FALSE(shown(s->close_btn));
    // The label joins the screen's name and the outcome without a separator; this run was a
    // failure.
    EXPECT_EQ(messages("share"), (std::vector<std::string>{"game_overlose"}));
}

}  // namespace
