/*
 * Drives the reward receipt and the question popups inside a small scene and checks what they
 * display, which sound they pick and what they pay. RewardPopupTest empties the wallet, loads the
 * scene and opens the receipt through open(); a test then collects, and flights() reads the
 * particles back out of the effect controller's container. Frames pass when a test calls step() or
 * advance(), so a check placed before such a call sees the state right after the click.
 * AskPopupTest reuses the same scene and clones its popups under the object named Canvas.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ui/RewardContent.h"
#include "content/ui/ShopContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/services/AdsHandler.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/effect_earning.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_action.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using game::earning_type;
using game::economy_helper;
using game::effect_earning;
using game::receive_GUI_popup;
using game::shop_GUI;

// Builds the two roots the tests rely on: the share_GUI object, which open_daily_gift() uses as a
// parent, and the money counters, whose icons are the targets of the particles. The name "Canvas"
// matters, because AskPopupTest::load() finds that object by name.
void build_receipt_scene() {
    auto* root = GameObject::create("share_GUI");
    root->add_component<engine::Canvas>()->set_sort_order(10);
    root->add_component<game::share_GUI>();
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    content::build_money_counters(canvas->transform());
}

class RewardPopupTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_reward_templates();
        // SetUp runs before each test, but the static flag outlives the fixture, so the first test
        // registers the scene and later ones reuse that registration.
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("RewardPopupScene", build_receipt_scene);
            registered = true;
        }
        // Balances start at zero so that tests can compare absolute amounts, such as 2 gold after
        // doubling 1, whatever an earlier test left behind.
        economy_helper::set_soft(0);
        economy_helper::set_hard(0);
        economy_helper::set_earned_usd(0);
        EXPECT_TRUE(eng->load_scene_now("RewardPopupScene"));
        // The scene gets one frame before the shop is read. If the shop is missing, the fatal
        // assertion keeps the test body from running, so tests use the pointer without checking
        // it.
        step(1);
        shop = shop_GUI::Instance.get();
        ASSERT_NE(shop, nullptr);
    }

    // An image index of -1 selects no picture for that currency. The null check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value; a failed
    // load therefore still returns null to the caller.
    receive_GUI_popup* open(float gold, int gold_image, double coins, int coin_image, float exp, float usd,
                            std::optional<game::reward_split> split = std::nullopt) {
        receive_GUI_popup::load("You got it", gold, gold_image, coins, coin_image, exp, usd, split, true);
        receive_GUI_popup* r = receive_GUI_popup::instance.get();
        EXPECT_NE(r, nullptr);
        return r;
    }

    // Opens the daily gift popup (as far as the receipt cares: it exists and is shown).
    void open_daily_gift() {
        GameObject* gift = GameObject::create("gift_GUI", game::share_GUI::Instance->transform());
        gift->add_component<game::daily_reward_v2>();
    }

    // Count and total add up over the particles of one type, while target is overwritten by each
    // of them and ends as the finish point of the last one visited.
    struct Flight {
        int count = 0;
        double total = 0;
        GameObject* target = nullptr;
    };
    // The particles in the air, by type.
    std::map<earning_type, Flight> flights() {
        std::map<earning_type, Flight> out;
        auto* c = game::effect_earning_controller::Instance.get();
        // With no controller or container the map is empty, which reads the same as no particles
        // in the air.
        if (!c || !c->effect_earning_container) return out;
        for (engine::Transform* ch : c->effect_earning_container->transform()->children()) {
            auto* p = ch->game_object()->get_component<effect_earning>();
            // Switched-off children are skipped, so a particle that stays in the container while
            // inactive is not counted.
            if (!p || !p->game_object()->active_self()) continue;
            Flight& f = out[p->type];
            f.count += 1;
            f.total += p->value_bring;
            f.target = p->finish_point.get();
        }
        return out;
    }

    // A row is the parent object of its amount text. The parent's own flag is read, so the result
    // does not depend on whether the popup above it is shown.
    static bool row_shown(const engine::Ref<engine::Text>& t) {
        return t->transform()->parent()->game_object()->active_self();
    }

    shop_GUI* shop = nullptr;
};

TEST_F(RewardPopupTest, RowsShowExactlyThePositiveAmounts) {
    struct Case {
        float gold;
        double coins;
        float exp;
        const char* gold_text;
        const char* coin_text;
        const char* exp_text;
    };
    // The texts cover both number styles: 1500 and 1920 are written in full, while 21600 becomes
    // 21.6K and 25000 becomes 25.0K. A zero amount still gets the text "0" although its row is
    // hidden.
    const Case cases[] = {
        {12, 0, 0, "12", "0", "0"},
        {0, 25000, 1920, "0", "25.0K", "1920"},
        {3, 1500, 21600, "3", "1500", "21.6K"},
        {0, 0, 0, "0", "0", "0"},
    };
    for (const Case& c : cases) {
        receive_GUI_popup* r = open(c.gold, -1, c.coins, -1, c.exp, 0.f);
        EXPECT_EQ(row_shown(r->gold_amount_txt), c.gold > 0) << c.gold_text;
        EXPECT_EQ(row_shown(r->coin_amount_txt), c.coins > 0) << c.coin_text;
        EXPECT_EQ(row_shown(r->exp_amount_txt), c.exp > 0) << c.exp_text;
        EXPECT_EQ(r->gold_amount_txt->text(), c.gold_text);
        EXPECT_EQ(r->coin_amount_txt->text(), c.coin_text);
        EXPECT_EQ(r->exp_amount_txt->text(), c.exp_text);
        EXPECT_EQ(r->message_txt->text(), "You got it");
        EXPECT_TRUE(r->close_btn->game_object()->active_self());
        // Closing here makes each case start from a closed receipt.
        r->close();
    }
}

TEST_F(RewardPopupTest, OneCachedReceiptWithThePictureOfTheIndex) {
    receive_GUI_popup* r = open(5, 1, 0, -1, 0, 0.4f);
    EXPECT_TRUE(r->game_object()->active_self());
    // The checks below index picture 1, so a shorter list has to stop the test here instead of
    // reading past its end.
    ASSERT_GE(r->list_gold_img.size(), 2u);
    for (std::size_t i = 0; i < r->list_gold_img.size(); ++i)
        EXPECT_EQ(r->list_gold_img[i]->active_self(), i == 1) << i;
    EXPECT_EQ(r->preview_gold_obj.get(), r->list_gold_img[1].get());
    for (auto& c : r->list_coin_shop_img) EXPECT_FALSE(c->active_self());
    EXPECT_EQ(r->preview_coin_obj.get(), nullptr);  // left as it was
    r->close();

    // The second opening asks for coin picture 3 and no gold picture. It must return the same
    // object, with the gold pictures of the first opening switched off again.
    receive_GUI_popup* again = open(0, -1, 800, 3, 0, 0.05f);
    EXPECT_EQ(again, r);
    EXPECT_TRUE(r->game_object()->active_self());
    for (auto& g : r->list_gold_img) EXPECT_FALSE(g->active_self());
    EXPECT_EQ(r->preview_gold_obj.get(), r->list_gold_img[1].get());  // kept from before
    EXPECT_EQ(r->preview_coin_obj.get(), r->list_coin_shop_img[3].get());
    EXPECT_TRUE(engine::Log::contains("load receive_GUI"));
    EXPECT_TRUE(engine::Log::contains("receive_GUI_popup start"));
}

TEST_F(RewardPopupTest, SoundFollowsThePictureIndexes) {
    struct Case {
        int gold;
        int coin;
        const char* name;
        float scale;
    };
    // The gold index decides first: {0, 3} and {2, 0} give gold sounds although a coin picture is
    // set too. Gold picture 0 gives the low sound, 1 and 2 the high one. The coin sound needs a
    // gold index of -1, and with both at -1 the name is empty.
    const Case cases[] = {
        {0, -1, "gold_shin_low", 1.f},
        {1, -1, "gold_shin_high", 1.f},
        {2, 0, "gold_shin_high", 1.f},
        {0, 3, "gold_shin_low", 1.f},
        {-1, 0, "coin_earning_one", 3.f},
        {-1, 2, "coin_earning_one", 3.f},
        {-1, -1, "", 1.f},
    };
    for (const Case& c : cases) {
        const auto s = receive_GUI_popup::reward_sound(c.gold, c.coin);
        EXPECT_EQ(s.name, c.name) << c.gold << " " << c.coin;
        // Without a sound name there is nothing to scale, so the volume is left unchecked.
        if (!s.name.empty()) {
            EXPECT_EQ(s.volume_scale, c.scale);
        }
    }
}

TEST_F(RewardPopupTest, CollectRoutesEachCurrencyToItsCounter) {
    // The split case takes its gold and coin amounts from this result and also passes the whole
    // split to the popup, so amounts and dollar parts agree.
    const game::reward_split split = economy_helper::split_reward(0.9f, 0.9f);
    struct Case {
        const char* what;
        float gold;
        int gi;
        double coins;
        int ci;
        float exp;
        float usd;
        std::optional<game::reward_split> split;
        int gold_n, coin_n, exp_n;
    };
    const Case cases[] = {
        // Gold alone: the whole value sizes the gold (1 dollar: 10 particles).
        {"gold", 12, 0, 0, -1, 0, 1.f, std::nullopt, 10, 0, 0},
        // Coins alone: 0.05 dollar, one coin at level 0.
        {"coins", 0, -1, 5000, 0, 0, 0.05f, std::nullopt, 0, 1, 0},
        // Both: the split's dollar parts size each (0.8 -> 10 gold; 0.1000000238 -> 7 coins); exp by the
        // whole.
        {"split", split.hard_amount, 1, split.soft_amount, 0, 21600, 0.9f, split, 10, 7, 10},
        // Experience alone.
        {"exp", 0, -1, 0, -1, 2400, 0.1f, std::nullopt, 0, 0, 5},
        // A coin picture with no coins still flies coins carrying 0.
        {"zero coins", 0, -1, 0, 0, 0, 0.05f, std::nullopt, 0, 1, 0},
    };
    for (const Case& c : cases) {
        receive_GUI_popup* r = open(c.gold, c.gi, c.coins, c.ci, c.exp, c.usd, c.split);
        r->on_ok_click();
        // Read before any frame passes, so these are the particles launched by the click itself.
        // Indexing the map with a missing type inserts an empty Flight, which gives the count of 0
        // that cases without that currency expect.
        auto f = flights();
        EXPECT_EQ(f[earning_type::GOLD].count, c.gold_n) << c.what;
        EXPECT_EQ(f[earning_type::COIN].count, c.coin_n) << c.what;
        EXPECT_EQ(f[earning_type::EXP].count, c.exp_n) << c.what;
        // A type that did not fly has a null target, so target and total are compared just for the
        // types expected in the air.
        if (c.gold_n) {
            EXPECT_NEAR(f[earning_type::GOLD].total, c.gold, 1e-4) << c.what;
            EXPECT_EQ(f[earning_type::GOLD].target, shop->icon_gold.get());
        }
        // In the "zero coins" case this branch runs as well: one coin flies to the coin icon with
        // a total of 0.
        if (c.coin_n) {
            EXPECT_NEAR(f[earning_type::COIN].total, c.coins, 1e-4) << c.what;
            EXPECT_EQ(f[earning_type::COIN].target, shop->icon_coin.get());
        }
        if (c.exp_n) {
            EXPECT_NEAR(f[earning_type::EXP].total, c.exp, 1e-2) << c.what;
            EXPECT_EQ(f[earning_type::EXP].target, shop->icon_exp.get());
        }
        // Both buttons are already hidden before the next frame, while the receipt itself is still
        // open.
        EXPECT_FALSE(r->ok_btn->game_object()->active_self());
        EXPECT_FALSE(r->close_btn->game_object()->active_self());
        advance(3.0);  // everything lands and the receipt has closed
        EXPECT_FALSE(r->game_object()->active_self()) << c.what;
    }
    EXPECT_TRUE(engine::Log::contains("Ok button pressed"));
}

TEST_F(RewardPopupTest, ClosesOnceTheLastWaveIsOut) {
    // 15 dollars of gold: 25 particles, the last wave 0.2 s after the first.
    receive_GUI_popup* r = open(187, 0, 0, -1, 0, 15.f);
    r->on_close_click();
    EXPECT_TRUE(engine::Log::contains("Close button pressed"));
    // Nine frames at 60 a second end before the last wave at 0.2 s, and six more end after it. The
    // two checks thus bracket the moment of closing.
    step(9);  // 0.15 s
    EXPECT_TRUE(r->game_object()->active_self());
    step(6);  // 0.25 s
    EXPECT_FALSE(r->game_object()->active_self());
    // The particles fly on after the receipt has closed.
    EXPECT_EQ(flights()[earning_type::GOLD].count, 25);
}

TEST_F(RewardPopupTest, NothingToFlyClosesAtTheNextFrame) {
    receive_GUI_popup* r = open(0, -1, 0, -1, 0, 0.f);
    // Collecting is called directly, without a button. Even with nothing to launch, the receipt
    // stays open until a frame has passed.
    r->get_things();
    EXPECT_TRUE(r->game_object()->active_self());
    step(1);
    EXPECT_FALSE(r->game_object()->active_self());
    EXPECT_TRUE(flights().empty());
}

TEST_F(RewardPopupTest, CollectingRunsOncePerShowing) {
    receive_GUI_popup* r = open(12, 0, 0, -1, 0, 1.f);
    // Three ways to collect are tried in a row on one showing. The first launches 10 particles and
    // the other two must add none.
    r->on_ok_click();
    r->get_things();
    r->on_close_click();
    EXPECT_EQ(flights()[earning_type::GOLD].count, 10);
    advance(3.0);
    // The shop's shown gold is compared after landing: 12 proves a single payment, where three
    // collections would have brought 36.
    EXPECT_NEAR(shop->gold_shown, 12, 1e-4);

    // The next showing collects again.
    open(12, 0, 0, -1, 0, 1.f)->on_ok_click();
    EXPECT_EQ(flights()[earning_type::GOLD].count, 10);
}

TEST_F(RewardPopupTest, OverTheDailyGiftTheDailyButtonsReplaceOk) {
    // Without a gift popup the receipt shows the plain Ok button. It is closed and opened again
    // after the gift exists, to see the other set of buttons.
    receive_GUI_popup* plain = open(5, 0, 0, -1, 0, 0.4f);
    EXPECT_TRUE(plain->ok_btn->game_object()->active_self());
    EXPECT_FALSE(plain->buttonsForDaily->active_self());
    plain->close();

    open_daily_gift();
    receive_GUI_popup* r = open(5, 0, 0, -1, 0, 0.4f);
    EXPECT_FALSE(r->ok_btn->game_object()->active_self());
    EXPECT_TRUE(r->buttonsForDaily->active_self());
    // Child 0 is checked by itself because it is the button that disappears once a gift has been
    // doubled.
    EXPECT_TRUE(r->buttonsForDaily->transform()->get_child(0)->game_object()->active_self());
}

TEST_F(RewardPopupTest, DoublingAGoldGiftPaysItOnceMore) {
    open_daily_gift();
    // The gift screen has paid 1 gold (0.08 dollar) before opening the receipt.
    economy_helper::set_hard(1);
    economy_helper::add_earned_usd(economy_helper::DAILY_GIFT_USD_1);
    // The experience shown follows from the dollar value: 0.08 * 24000 = 1920, which doubling
    // turns into 3840.
    const float usd = economy_helper::DAILY_GIFT_USD_1;
    receive_GUI_popup* r = open(1, 0, 0, -1, usd * 24000.f, usd);
    // The ads handler is created before showAds() is called, since the scene builder does not
    // place one.
    GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
    r->showAds();
    EXPECT_EQ(engine::Preferences::get_int(prefs::video_purpose.name, 0), 6);
    // The reward callback is called by hand, so the doubling does not wait for a real video.
    r->onRewardedShown();

    EXPECT_EQ(economy_helper::get_hard(), 2.f);
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), usd + usd);
    EXPECT_EQ(r->gold_amount, 2.f);
    // Exact comparison works here because multiplying a float by 2 loses no precision.
    EXPECT_EQ(r->exp_amount, usd * 24000.f * 2.f);
    EXPECT_EQ(r->gold_amount_txt->text(), "2");
    EXPECT_EQ(r->exp_amount_txt->text(), "3840");
    EXPECT_FALSE(r->buttonsForDaily->transform()->get_child(0)->game_object()->active_self());
    EXPECT_TRUE(engine::Log::contains("onRewardedShown DoubleDaily"));

    // Collecting after the doubling has to launch the new amounts, not those the receipt was
    // opened with.
    r->get_things();
    auto f = flights();
    EXPECT_NEAR(f[earning_type::GOLD].total, 2.0, 1e-6);
    EXPECT_NEAR(f[earning_type::EXP].total, 3840.0, 1e-2);
}

TEST_F(RewardPopupTest, DoublingACoinGiftDoublesTheCoinsToo) {
    open_daily_gift();
    // Stands for the 8000 coins already paid by the gift screen, so the callback has to add the
    // same amount once more to reach 16000.
    economy_helper::set_soft(8000);
    const float usd = economy_helper::DAILY_GIFT_USD_2;
    receive_GUI_popup* r = open(0, -1, 8000, 1, usd * 24000.f, usd);
    r->onRewardedShown();
    EXPECT_EQ(economy_helper::get_soft(), 16000);
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    EXPECT_EQ(r->coin_amount, 16000);
    EXPECT_EQ(r->coin_amount_txt->text(), "16.0K");
    // The first payment was not entered in the earned dollars here, so the total is one share and
    // not two as in the gold test.
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), usd);

    r->get_things();
    EXPECT_NEAR(flights()[earning_type::COIN].total, 16000, 1e-6);
    EXPECT_EQ(flights()[earning_type::GOLD].count, 0);
}

// ---- the question popup ----

class AskPopupTest : public RewardPopupTest {
protected:
    // Clones the template under the scene's Canvas object. The result is null when the template
    // gives no object or the object lacks the popup component, so callers assert on it before use.
    game::ask_popup_v0_1* load(const char* path) {
        GameObject* g = game::resources_controller_v1::load_prefab_CLONE(
            path, engine::GameObject::find("Canvas")->transform(), false);
        EXPECT_NE(g, nullptr);
        return g ? g->get_component<game::ask_popup_v0_1>() : nullptr;
    }
};

TEST_F(AskPopupTest, AcceptRunsTheCallbackOnceAndCloses) {
    game::ask_popup_v0_1* ask = load(game::ask_popup_v0_1::kTemplatePath);
    ASSERT_NE(ask, nullptr);
    int calls = 0;
    // The lambda captures the counter by reference, so the click below changes the local variable
    // directly.
    ask->show_message("Open the map now?", 12, [&] { ++calls; });
    EXPECT_TRUE(ask->game_object()->active_self());
    EXPECT_EQ(ask->price_txt->text(), "12");
    EXPECT_EQ(ask->message_txt->text(), "Open the map now?");
    EXPECT_EQ(ask->message2_txt->text(), "Open the map now?");
    EXPECT_TRUE(ask->texts_group0->active_self());
    EXPECT_FALSE(ask->texts_group1->active_self());

    ask->accept_btn->click();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ask->game_object()->active_self());

    // Shown again with another question: only the new callback runs.
    int other = 0;
    // Showing the popup again replaces the stored callback: calls stays at 1 while other reaches
    // 1.
    ask->show_message("Again?", 3, [&] { ++other; });
    ask->accept_btn->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(AskPopupTest, LayoutGroupsFollowTheCohortAndAnAbsentCallbackOnlyCloses) {
    game::ask_popup_v0_1* ask = load(game::ask_popup_v0_1::kTemplatePath);
    ASSERT_NE(ask, nullptr);
    // The cohort is a static value that outlives the test, so it is saved here and put back at the
    // end. The checks inside the loop are non-fatal, so a failing one still lets the restore run.
    const int kept = game::FacebookController::userGroup2;
    for (int group : {1, 2}) {
        game::FacebookController::userGroup2 = group;
        ask->show_message("?", 1, nullptr);
        EXPECT_FALSE(ask->texts_group0->active_self()) << group;
        // Cohort 1 gets the second text group and cohort 2 gets neither.
        EXPECT_EQ(ask->texts_group1->active_self(), group == 1);
        ask->accept_btn->click();
        EXPECT_FALSE(ask->game_object()->active_self());
    }
    game::FacebookController::userGroup2 = kept;
}

TEST_F(AskPopupTest, SocialAskShowsTheRewardOnlyWhileItIsUnpaid) {
    game::ask_popup_v0_1* ask = load(game::ask_popup_v0_1::kSocialTemplatePath);
    ASSERT_NE(ask, nullptr);
    // One action carries a reward and the other has none, so the reward text can be hidden for two
    // separate reasons: already done, or nothing to pay.
    const game::social_action rate("rate", "rate & reviews", 0.1f);
    const game::social_action more("more", "more games", 0.f);

    ask->show_social_ask(rate, "RATE US", "Tell us what you think", "+10K", nullptr);
    EXPECT_EQ(ask->title_txt->text(), "RATE US");
    EXPECT_EQ(ask->reward_txt->text(), "+10K");
    EXPECT_TRUE(ask->reward_txt->game_object()->active_self());

    // The action is const and can still be marked, because the mark is kept in the preferences and
    // not in the object.
    rate.set_is_done(true);
    ask->show_social_ask(rate, "RATE US", "Tell us what you think", "+10K", nullptr);
    EXPECT_FALSE(ask->reward_txt->game_object()->active_self());

    ask->show_social_ask(more, "MORE GAMES", "Have a look", "", nullptr);
    EXPECT_FALSE(ask->reward_txt->game_object()->active_self());
}

TEST_F(AskPopupTest, SocialTaskKeepsItsDoneMarkUnderItsTitle) {
    const game::social_action rate("rate", "rate & reviews", 0.1f);
    // The key is the title followed directly by "social_mark". It is spelled out here because a
    // changed title or suffix would lose marks already stored.
    EXPECT_EQ(rate.get_done_key(), "rate & reviewssocial_mark");
    EXPECT_FALSE(rate.get_is_done());
    rate.set_is_done(true);
    EXPECT_EQ(engine::Preferences::get_int("rate & reviewssocial_mark", 0), 1);
    EXPECT_TRUE(rate.get_is_done());
    rate.set_is_done(false);
    // The default of -1 shows that clearing the mark writes a 0 and does not remove the key.
    EXPECT_EQ(engine::Preferences::get_int("rate & reviewssocial_mark", -1), 0);
    EXPECT_FALSE(rate.get_is_done());
    // Any value but 1 is not done.
    engine::Preferences::set_int("rate & reviewssocial_mark", 3);
    EXPECT_FALSE(rate.get_is_done());

    EXPECT_FALSE(rate.has_no_reward());
    // The float is widened before multiplying, so the result is about 10000.00015; comparing with
    // a plain 10000.0 would fail.
    EXPECT_EQ(rate.get_reward_coins(), static_cast<double>(0.1f) * 100000.0);
    const game::social_action none("more", "more games", 0.f);
    EXPECT_TRUE(none.has_no_reward());
    EXPECT_EQ(none.get_reward_coins(), 0.0);
}

}  // namespace
