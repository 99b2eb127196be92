/*
 * Checks the money counters and the shop panel against a small scene built from the game's own
 * content functions. open_home fills the wallet and loads the scene, open_panel fills and shows
 * the shop, and the tests then click buttons or change amounts and compare three things: the
 * stored wallet, the values shown, and the events sent to the fake services. The shown values are
 * kept apart from the wallet and catch up with it over game time, which is why many checks first
 * run some frames. At the start of a run a second shop_GUI takes over the shared Instance.
 */
#include "game/ui/shop_GUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/ShopContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/language_text.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

using game::economy_helper;
using game::shop_GUI;

// A home-like scene: the popup root, and a canvas with the money bar and the (hidden) shop panel.
void build_shop_test_scene() {
    // The run's counters are later added to this very object, which init_playing reaches through
    // share_GUI::Instance, so the scene needs it even though the home screen tests do not look at
    // it.
    auto* root = engine::GameObject::create("share_GUI");
    root->add_component<engine::Canvas>()->set_sort_order(10);
    root->add_component<game::share_GUI>();

    auto* canvas = engine::GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    // The counters come first because they create the shop component that the panel is then
    // attached to.
    game::shop_GUI* shop = content::build_money_counters(canvas->transform());
    content::build_shop_panel(canvas->transform(), shop);
}

class ShopTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The language is a global; fixing it keeps the texts independent of whatever ran before.
        game::language_text::current_language = "English";
        // Static, so the scene is registered once for the whole process and not once per test.
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("ShopTestScene", build_shop_test_scene);
            registered = true;
        }
    }

    // Loads the scene with the given wallet and runs one frame, so the counters have started.
    shop_GUI* open_home(double coins, float gold, float earned_usd = 0) {
        // The counters take their first values from the wallet when they start, so it has to be
        // filled before the scene is loaded.
        economy_helper::set_soft(coins);
        economy_helper::set_hard(gold);
        economy_helper::set_earned_usd(earned_usd);
        EXPECT_TRUE(eng->load_scene_now("ShopTestScene"));
        step(1);
        shop_GUI* shop = shop_GUI::Instance.get();
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    // Opens the panel as the home screen does: filled, on the coin tab.
    engine::GameObject* open_panel(shop_GUI* shop) {
        engine::GameObject* panel = engine::GameObject::find("Canvas/ShopPanel");
        // The panel starts hidden. If the lookup by path does not return it, the walk over all
        // objects finds it by its name.
        if (!panel) {
            for (auto* g : eng->all_objects())
                if (g->name() == "ShopPanel") panel = g;
        }
        EXPECT_NE(panel, nullptr);
        // Rows are filled and the tab chosen before the panel becomes visible, so it never appears
        // with old contents.
        shop->init_or_update_shop(true, "");
        shop->show_tab(0);
        panel->set_active(true);
        return panel;
    }

    std::vector<std::string> app_event_names() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.social->app_events) names.push_back(e.name);
        return names;
    }
};

// ---- counters ----

TEST_F(ShopTest, HomeCountersShowTheWalletAtStart) {
    economy_helper::set_earned_usd(0);
    shop_GUI* shop = open_home(12340, 7, 0.1f);
    EXPECT_FALSE(shop->is_playing);
    EXPECT_EQ(shop->coins_shown, 12340);
    EXPECT_EQ(shop->gold_shown, 7);
    // Thousands are shortened with one decimal on the home screen, so 12340 gives 12.3K, while
    // smaller values such as 2400 are written in full.
    EXPECT_EQ(shop->coin_txt->text(), "12.3K");
    EXPECT_EQ(shop->gold_txt->text(), "7");
    // Experience follows from the dollars earned at 24000 points to the dollar: 0.1 gives 2400.
    EXPECT_EQ(shop->exp_txt->text(), "2400");
    EXPECT_EQ(shop->stars_txt->text(), "0");
}

TEST_F(ShopTest, SetMoneyTextCountsUpInTenStepsOverHalfASecond) {
    shop_GUI* shop = open_home(5000, 0);
    const double t0 = eng->time_state().time;
    // The second argument is the change in coins. It is split into ten parts of 100, added 0.05 s
    // apart, so the last one lands at 0.5 s.
    shop->set_money_text(0, 1000, 0);

    // The first step comes 0.05 s after the call: nothing moves in the first two frames (0.033 s).
    step(2);
    EXPECT_EQ(shop->coins_shown, 5000);

    // Begins with the starting value, so that the loop records changes alone. A step takes three
    // frames, so looking once a frame misses none.
    std::vector<double> seen{5000};
    double last_change = 0;
    // Runs 0.2 s past the expected end, so an eleventh step would be caught.
    while (eng->time_state().time - t0 < 0.7) {
        step(1);
        if (shop->coins_shown != seen.back()) {
            seen.push_back(shop->coins_shown);
            last_change = eng->time_state().time - t0;
            EXPECT_EQ(shop->coin_txt->text(), engine::NumberFormat::fixed(shop->coins_shown, 0));
        }
    }
    const std::vector<double> expected = {5000, 5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800, 5900, 6000};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
    EXPECT_GE(last_change, 0.5 - 1e-6);
    // Each wait can end only on a frame, so the last step may come a little late; three frames of
    // slack allow for that.
    EXPECT_LT(last_change, 0.5 + 3.0 / 60.0);
    // Only the shown value moved.
    EXPECT_EQ(economy_helper::get_soft(), 5000);
}

TEST_F(ShopTest, OverlappingCallsAddUp) {
    shop_GUI* shop = open_home(5000, 0);
    shop->set_money_text(0, 1000, 0);
    step(4);
    // Four frames in, the first count is still under way. Both counts add their own parts to the
    // shown value, so neither overwrites the other: 5000 + 1000 + 500 is 6500.
    shop->set_money_text(0, 500, 0);
    step(60);
    EXPECT_NEAR(shop->coins_shown, 6500, 1e-6);
    EXPECT_EQ(shop->coin_txt->text(), "6500");
}

TEST_F(ShopTest, CountingStandsStillAtTimeScaleZero) {
    shop_GUI* shop = open_home(5000, 0);
    shop->set_money_text(0, 1000, 0);
    engine::Time::set_time_scale(0);
    // Two seconds' worth of frames, four times what the count needs, but without game time no step
    // falls due.
    step(120);
    EXPECT_EQ(shop->coins_shown, 5000);
    engine::Time::set_time_scale(1);
    step(60);
    EXPECT_NEAR(shop->coins_shown, 6000, 1e-6);
}

// A counter's text is made again whenever what it shows changes: its value, or the decimals of the run's
// counters, and a label taken over by another screen shows it at once.
TEST_F(ShopTest, CounterTextsFollowTheirValueAndTheirDecimals) {
    shop_GUI* shop = open_home(12340, 0);
    EXPECT_EQ(shop->coin_txt->text(), "12.3K");
    // The value stays at 12340 and only the number of decimals changes, from one to two. Remaking
    // the text on a change of value alone would leave 12.3K standing.
    shop->is_playing = true;
    shop->refresh_texts();
    EXPECT_EQ(shop->coin_txt->text(), "12.34K");
    shop->coins_shown = 12350;
    shop->exp_shown = 123456;
    shop->refresh_texts();
    EXPECT_EQ(shop->coin_txt->text(), "12.35K");
    // 123.456 is rounded, not cut, to two decimals; with one decimal it becomes 123.5K below.
    EXPECT_EQ(shop->exp_txt->text(), "123.46K");
    shop->is_playing = false;
    shop->refresh_texts();
    EXPECT_EQ(shop->exp_txt->text(), "123.5K");
    // A new label knows nothing of the value, which has not changed since the last refresh, so the
    // change of label must itself cause the text to be written.
    auto* other = engine::GameObject::create("other")->add_component<engine::Text>();
    shop->coin_txt = other;
    shop->refresh_texts();
    EXPECT_EQ(other->text(), "12.3K");
}

TEST_F(ShopTest, CoinsKeepsDoublePrecisionBeyondTheFloatRange) {
    shop_GUI* shop = open_home(0, 0);
    // The largest float is about 3.4e38, so passing this value through a float anywhere would turn
    // it into infinity.
    shop->coins_shown = 1e45;
    EXPECT_TRUE(std::isfinite(shop->Coins()));
    EXPECT_EQ(shop->Coins(), 1e45);
}

// ---- run and game-over counters ----

TEST_F(ShopTest, RunCountersStartFromZeroWithTwoDecimals) {
    shop_GUI* home = open_home(5000, 33);
    auto* hud = engine::GameObject::create("HUD");
    hud->add_component<engine::Canvas>();
    content::RunCounters run = content::build_run_counters(hud->transform());

    // Creates a second shop_GUI on the popup root and makes it the Instance; the home one still
    // exists, so the two must differ.
    shop_GUI* shop = shop_GUI::init_playing(run.icon_coin, run.coin_txt, run.icon_exp, run.exp_txt);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop_GUI::Instance.get(), shop);
    EXPECT_NE(shop, home);
    EXPECT_EQ(shop->game_object(), game::share_GUI::Instance->game_object());
    EXPECT_TRUE(shop->is_playing);
    EXPECT_EQ(run.coin_txt->text(), "0");
    step(1);
    // Gold starts from the wallet, while the coins of a run start from 0 although the wallet holds
    // 5000.
    EXPECT_EQ(shop->gold_shown, 33);
    EXPECT_EQ(shop->coins_shown, 0);

    shop->set_money_text(0, 12340, 0);
    step(60);
    EXPECT_EQ(run.coin_txt->text(), "12.34K");

    // The run never fills shop rows.
    shop->init_or_update_shop(true, "");
    EXPECT_EQ(shop->tab_1_item_2.amount_txt.get(), nullptr);

    // The game-over screen takes over the counters, with the double-coins label.
    auto* over = engine::GameObject::create("GameOver");
    over->add_component<engine::Canvas>();
    content::RunCounters widgets = content::build_run_counters(over->transform());
    auto* label_obj = engine::GameObject::create("free_coins_label", over->transform());
    auto* label = label_obj->add_component<engine::Text>();
    shop->coins_shown = 1500;
    // Moves the current counters to other widgets and writes them at once, with no frame needed.
    // The label offers twice the coins shown: 2 * 1500 is +3000.
    shop_GUI::router_GUI(widgets.icon_coin, widgets.coin_txt, widgets.icon_exp, widgets.exp_txt, label);
    EXPECT_EQ(widgets.coin_txt->text(), "1500");
    EXPECT_EQ(label->text(), "+3000");
    EXPECT_EQ(shop->icon_coin.get(), widgets.icon_coin);
}

// ---- shop panel ----

TEST_F(ShopTest, TabsStartOnTheCoinTabAndSwitchByTheirButtons) {
    shop_GUI* shop = open_home(0, 0);
    ASSERT_EQ(shop->list_tabs.size(), 2u);
    auto& coins = shop->list_tabs[0];
    auto& gold = shop->list_tabs[1];
    EXPECT_TRUE(coins.tab->active_self());
    EXPECT_FALSE(gold.tab->active_self());
    // The button of the open tab is hidden, so just the button leading to the other tab can be
    // pressed.
    EXPECT_FALSE(coins.tab_btn->game_object()->active_self());
    EXPECT_TRUE(gold.tab_btn->game_object()->active_self());

    open_panel(shop);
    gold.tab_btn->click();
    EXPECT_FALSE(coins.tab->active_self());
    EXPECT_TRUE(gold.tab->active_self());
    EXPECT_TRUE(coins.tab_btn->game_object()->active_self());
    // Filling and opening the shop must not stack a further listener on the button, or one click
    // would be handled twice.
    EXPECT_EQ(gold.tab_btn->on_click().listener_count(), 1);
}

TEST_F(ShopTest, RowsShowTheFreeAmountsAndTheOffers) {
    shop_GUI* shop = open_home(0, 0);
    // Turned on first, so that finding it off afterwards proves that opening the shop hides an old
    // message.
    shop->message_txt->game_object()->set_active(true);
    open_panel(shop);
    EXPECT_FALSE(shop->message_txt->game_object()->active_self());
    EXPECT_EQ(shop->tab_2_item_1.amount_txt->text(), "1");
    EXPECT_EQ(shop->tab_2_item_1.second_amount_txt->text(), "2000");
    EXPECT_EQ(shop->tab_2_item_1.exp_amount_txt->text(), "+2400");
    EXPECT_EQ(shop->tab_1_item_1.amount_txt->text(), "10.0K");
    EXPECT_EQ(shop->tab_1_item_1.exp_amount_txt->text(), "+2400");
    EXPECT_EQ(shop->tab_1_item_2.amount_txt->text(), "800.0K");
    EXPECT_EQ(shop->tab_1_item_3.amount_txt->text(), "4.2M");
    // The exact amount is 22000000.5; from a million up the text counts in M, again with one
    // decimal.
    EXPECT_EQ(shop->tab_1_item_4.amount_txt->text(), "22.0M");
    EXPECT_EQ(shop->tab_1_item_2.price_tag->text(), "10");
    EXPECT_EQ(shop->tab_1_item_3.price_tag->text(), "50");
    EXPECT_EQ(shop->tab_1_item_4.price_tag->text(), "250");
    // Filling again leaves exactly one buy listener per row.
    shop->init_or_update_shop(true, "");
    EXPECT_EQ(shop->tab_1_item_3.buy_btn->on_click().listener_count(), 1);
}

// ---- offers ----

TEST_F(ShopTest, OfferAmountsAtLevelsZeroAndOne) {
    struct Case {
        float earned;
        const game::exchange_offer* offer;
        double coins;
    };
    // Earning 0.5 dollars moves the player to level 1, where a pack is worth about 5.5 times as
    // much: 800000 becomes 4400000.
    const Case cases[] = {
        {0.f, &economy_helper::EXCHANGE_OFFER_1, 800000},
        {0.f, &economy_helper::EXCHANGE_OFFER_2, 4199999.8},
        {0.f, &economy_helper::EXCHANGE_OFFER_3, 22000000.5},
        {0.5f, &economy_helper::EXCHANGE_OFFER_1, 4400000},
        {0.5f, &economy_helper::EXCHANGE_OFFER_2, 23099999},
        {0.5f, &economy_helper::EXCHANGE_OFFER_3, 121000002.6},
    };
    for (const Case& c : cases) {
        economy_helper::set_earned_usd(c.earned);
        EXPECT_NEAR(c.offer->get_coin_amount(), c.coins, 0.1) << c.earned << " " << c.offer->price;
    }
    EXPECT_FLOAT_EQ(economy_helper::EXCHANGE_OFFER_1.get_unit_value(), 0.8f);
    EXPECT_FLOAT_EQ(economy_helper::EXCHANGE_OFFER_3.get_unit_value(), 20.f);
}

TEST_F(ShopTest, BuyingWithTooLittleGoldChangesNothing) {
    shop_GUI* shop = open_home(1234, 9);
    open_panel(shop);
    // Drops the lines written so far, so the one looked for below must come from this click.
    engine::Log::clear();
    shop->tab_1_item_2.buy_btn->click();
    // Gives a counter time to move, so an unchanged gold_shown means that no count was started.
    step(60);

    EXPECT_EQ(economy_helper::get_hard(), 9.f);
    EXPECT_EQ(economy_helper::get_soft(), 1234);
    EXPECT_EQ(economy_helper::get_earned_usd(), 0.f);
    EXPECT_EQ(shop->gold_shown, 9);
    EXPECT_TRUE(app_event_names().empty());
    // The gold tab is shown.
    EXPECT_TRUE(shop->list_tabs[1].tab->active_self());
    EXPECT_FALSE(shop->list_tabs[0].tab->active_self());
    EXPECT_TRUE(engine::Log::contains("_________________ shop _ ex_1 _ False"));
    // The analytics event is sent for a refused purchase too; the social events above are not.
    ASSERT_FALSE(fakes.analytics->events.empty());
    EXPECT_EQ(fakes.analytics->events.back().name, "shop");
}

TEST_F(ShopTest, BuyingAnOfferPaysAndReportsInOrder) {
    shop_GUI* shop = open_home(1000, 60);
    open_panel(shop);
    // Read before the click, because a purchase adds experience and could change what the offer is
    // worth.
    const double coins = economy_helper::EXCHANGE_OFFER_2.get_coin_amount();
    shop->tab_1_item_3.buy_btn->click();

    EXPECT_EQ(economy_helper::get_hard(), 10.f);
    // The wallet keeps whole coins: 1000 + 4199999.8 is stored as 4201000.
    EXPECT_EQ(economy_helper::get_soft(), std::round(1000 + coins));
    // One gold spent counts as 1/24000 of a dollar, which makes exactly one point of experience,
    // hence the 50 below.
    EXPECT_FLOAT_EQ(economy_helper::get_earned_usd(), 50.f * (1.f / 24000.f));
    EXPECT_NEAR(economy_helper::get_exp(), 50.f, 1e-3);

    const auto& events = fakes.social->app_events;
    // The order matters as well as the number: the coins bought are reported before the gold
    // spent.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "CoinsBought");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].key, "Id");
    EXPECT_EQ(events[0].parameters[0].value_text(), "2");
    EXPECT_TRUE(events[0].parameters[0].is_number());
    EXPECT_EQ(events[1].name, "GoldSpend");
    ASSERT_EQ(events[1].parameters.size(), 3u);
    EXPECT_EQ(events[1].parameters[0].key, "Category");
    EXPECT_EQ(events[1].parameters[0].value_text(), "Coins");
    EXPECT_EQ(events[1].parameters[1].key, "Item");
    EXPECT_EQ(events[1].parameters[1].value_text(), "Coins2");
    EXPECT_EQ(events[1].parameters[2].key, "Count");
    EXPECT_EQ(events[1].parameters[2].value_text(), "50");
    EXPECT_TRUE(engine::Log::contains("_________________ shop _ ex_2 _ True"));

    // The gold counter counts down to the new balance; the coin counter waits for the fly-in.
    step(60);
    EXPECT_NEAR(shop->gold_shown, 10, 1e-9);
    EXPECT_EQ(shop->gold_txt->text(), "10");
    EXPECT_EQ(shop->coins_shown, 1000);
}

// The start is chosen just below the boundary: 0.495 + 250 / 24000 is about 0.5054, and level 1 is
// in force from 0.5 on. The amount must therefore be fixed before the experience is added, or the
// pack would pay about 121 million.
TEST_F(ShopTest, PurchaseAcrossALevelBoundaryPaysAtTheOldLevel) {
    shop_GUI* shop = open_home(0, 250, 0.495f);
    ASSERT_EQ(economy_helper::get_current_level().level, 0);
    open_panel(shop);
    shop->tab_1_item_4.buy_btn->click();

    // 250 gold bring 250 / 24000 dollars of experience, which reaches level 1 ...
    EXPECT_EQ(economy_helper::get_current_level().level, 1);
    // ... but the pack paid what it was worth at level 0.
    EXPECT_NEAR(economy_helper::get_soft(), 22000000.5, 1.0);
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    // The rows follow the new level at once.
    EXPECT_EQ(shop->tab_1_item_4.amount_txt->text(), "121.0M");
}

}  // namespace
