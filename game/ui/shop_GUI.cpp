/*
 * Drives the money counters and the shop's tabs and offer rows. The *_shown fields hold what the
 * counters display, apart from the real balances: load_values sets them, count_money moves them in
 * steps, and refresh_texts writes them out. is_playing selects between two uses: outside a run the
 * counters start from the balances and the tabs are bound, while in a run coins and experience
 * start at zero and the shop rows are left alone. init_playing creates the counters for a run, and
 * router_GUI points the current instance at another screen's texts and icons.
 */
#include "game/ui/shop_GUI.h"

#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/map_stars.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/share_GUI.h"
#include "game/ui/show_zoom_after_seconds.h"

namespace game {

void shop_GUI::awake() {
    take_instance();
    // The shop's coin prices follow the level; outside the home scene and a run there is no shop screen.
    earned_usd_added_ = economy_helper::on_earned_usd_added.connect([this] {
        // Earned dollars can change the level and with it the coin prices, so the rows are
        // rewritten, but only by the shop that is the current instance.
        if (is_instance()) init_or_update_shop(true, "");
    });
    effect_earning_controller::init_or_refresh();
}

void shop_GUI::start() {
    load_values(is_playing);
    if (!is_playing) bind_tabs();
}

void shop_GUI::load_values(bool playing) {
    // Gold shows the real balance in both modes; only coins and experience start from zero in a
    // run.
    gold_shown = static_cast<double>(economy_helper::get_hard());
    if (playing) {
        // The run's counters count only what the run earns.
        coins_shown = 0;
        exp_shown = 0;
    } else {
        coins_shown = economy_helper::get_soft();
        exp_shown = static_cast<double>(economy_helper::get_exp());
    }
    refresh_texts();
}

int shop_GUI::money_decimals() const { return is_playing ? 2 : 1; }

std::string shop_GUI::short_money(double value) const {
    return helper::format_short_money(value, money_decimals());
}

const std::string& shop_GUI::short_money(double value, KeptMoney& kept) const {
    const int decimals = money_decimals();
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Formats again only when the value or the number of decimals has changed. Comparing bits
    // rather than using == also lets a kept NaN match itself. The returned reference points into
    // kept, so it holds the new text after the next call with the same kept.
    if (!kept.made || kept.value_bits != bits || kept.decimals != decimals) {
        kept.text = helper::format_short_money(value, decimals);
        kept.value_bits = bits;
        kept.decimals = decimals;
        kept.made = true;
    }
    return kept.text;
}

void shop_GUI::refresh_texts() {
    if (engine::Text* t = coin_txt.get()) t->set_text(short_money(coins_shown, coin_text_));
    if (engine::Text* t = stars_txt.get()) t->set_text(std::to_string(map_stars::collected()));
    if (engine::Text* t = gold_txt.get()) t->set_text(engine::NumberFormat::fixed(gold_shown, 0));
    if (engine::Text* t = exp_txt.get()) t->set_text(short_money(exp_shown, exp_text_));
    // Offers double the coins on show: 150 shown gives "+" and the short form of 300.
    if (engine::Text* t = free_coins_btn_text.get()) t->set_text("+" + short_money(2 * coins_shown));
}

void shop_GUI::set_money_text(double d_gold, double d_coins, double d_exp) {
    // Changes the display only; the caller passes differences, not new totals, and no balance is
    // touched here.
    start_routine(count_money(d_gold, d_coins, d_exp));
}

engine::Routine shop_GUI::count_money(double d_gold, double d_coins, double d_exp) {
    // Step i is due i x money_step_delay after the call. Each wait runs to the next step's due time
    // rather than a fixed length from the frame the last one ended in, so the frame grid does not
    // stretch the count: the tenth step comes 0.5 s after the call.
    const double delay = static_cast<double>(money_step_delay);
    const double start = engine::Engine::instance().time_state().time;
    for (int i = 1; i <= 10; ++i) {
        // If step 1 is due at 0.05 s but its frame comes at 0.06 s, the wait for step 2 is 0.04 s,
        // so the delay is not carried on.
        co_await engine::wait_seconds(start + delay * i - engine::Engine::instance().time_state().time);
        // Adds a tenth of the difference instead of setting a target, so counts that overlap add
        // up: +200 and +100 coins running together still end 300 higher.
        gold_shown += d_gold / 10;
        coins_shown += d_coins / 10;
        exp_shown += d_exp / 10;
        refresh_texts();
    }
}

shop_GUI* shop_GUI::init_playing(engine::GameObject* icon_coin, engine::Text* coin_txt,
                                 engine::GameObject* icon_exp, engine::Text* exp_txt) {
    share_GUI* root = share_GUI::Instance.get();
    // The counters live on the popup root's object, so without a root there is none to create and
    // the caller gets null.
    if (!root) return nullptr;
    auto* shop = root->game_object()->add_component<shop_GUI>();
    shop->coins_shown = 0;
    shop->gold_shown = 0;
    shop->exp_shown = 0;
    shop->is_playing = true;
    shop->icon_coin = icon_coin;
    shop->coin_txt = coin_txt;
    shop->icon_exp = icon_exp;
    shop->exp_txt = exp_txt;
    // Writes the starting values into the run's texts at once, without waiting for start.
    shop->refresh_texts();
    return shop;
}

void shop_GUI::router_GUI(engine::GameObject* icon_coin, engine::Text* coin_txt, engine::GameObject* icon_exp,
                          engine::Text* exp_txt, engine::Text* free_coins_btn_text) {
    shop_GUI* shop = Instance.get();
    // Without a shop there is nothing to redirect. Otherwise the counters keep their values and
    // the gold text and icon stay as they were; the refresh at the end fills the newly attached
    // texts.
    if (!shop) return;
    shop->icon_coin = icon_coin;
    shop->coin_txt = coin_txt;
    shop->icon_exp = icon_exp;
    shop->exp_txt = exp_txt;
    shop->free_coins_btn_text = free_coins_btn_text;
    shop->refresh_texts();
}

void shop_GUI::bind_tabs() {
    engine::Ref<shop_GUI> self(this);
    for (int j = 0; j < static_cast<int>(list_tabs.size()); ++j) {
        engine::Button* btn = list_tabs[static_cast<size_t>(j)].tab_btn.get();
        if (!btn) continue;
        btn->on_click().remove_all_listeners();
        // j is captured by value, so each button keeps its own index after the loop has moved on.
        btn->on_click().add_listener([self, j] {
            if (shop_GUI* s = self.get()) s->show_tab(j);
        });
    }
    show_tab(0);
}

void shop_GUI::show_tab(int index) {
    for (int j = 0; j < static_cast<int>(list_tabs.size()); ++j) {
        const tab_item& item = list_tabs[static_cast<size_t>(j)];
        if (engine::GameObject* page = item.tab.get()) {
            // The open tab shows its page and hides its button; the others do the reverse. With
            // index 1 of three, page 1 is visible along with buttons 0 and 2, which zoom in after
            // half a second.
            page->set_active(j == index);
            if (j == index) page->add_component<effect_popup_show>();
        }
        if (engine::Button* btn = item.tab_btn.get()) {
            btn->game_object()->set_active(j != index);
            if (j != index) btn->game_object()->add_component<show_zoom_after_seconds>()->seconds_wait = 0.5f;
        }
    }
}

void shop_GUI::init_or_update_shop(bool, const std::string&) {
    // In a run the component serves as counters only. Neither parameter is used.
    if (is_playing) return;
    if (engine::Text* t = message_txt.get()) t->game_object()->set_active(false);

    // 0.1 dollar is worth 0.1 x 24000 = 2400 experience; both free rows show this same text.
    const std::string exp_text = "+" + short_money(static_cast<double>(0.1f * 24000.f));

    // Gold tab, free row: what the gold video pays (0.1 dollar as whole gold plus the rest in coins).
    const reward_split s = economy_helper::split_reward(0.1f, 1.f);
    if (engine::Text* t = tab_2_item_1.amount_txt.get())
        t->set_text(short_money(static_cast<double>(s.hard_amount)));
    if (engine::Text* t = tab_2_item_1.second_amount_txt.get()) t->set_text(short_money(s.soft_amount));
    if (engine::Text* t = tab_2_item_1.exp_amount_txt.get()) t->set_text(exp_text);

    // Coin tab, free row: the coins of 0.1 dollar at the current level.
    if (engine::Text* t = tab_1_item_1.amount_txt.get())
        t->set_text(short_money(0.1 * economy_helper::get_soft_per_usd()));
    if (engine::Text* t = tab_1_item_1.exp_amount_txt.get()) t->set_text(exp_text);

    // Coin tab, the three offers.
    const exchange_offer* offers[3] = {&economy_helper::EXCHANGE_OFFER_1, &economy_helper::EXCHANGE_OFFER_2,
                                       &economy_helper::EXCHANGE_OFFER_3};
    // Paired with offers by position: offer k fills row k - 1 here, and k itself, from 1 to 3, is
    // the number that buy_exchange expects.
    shop_item* rows[3] = {&tab_1_item_2, &tab_1_item_3, &tab_1_item_4};
    engine::Ref<shop_GUI> self(this);
    for (int k = 1; k <= 3; ++k) {
        const exchange_offer& offer = *offers[k - 1];
        setup_item(*rows[k - 1], offer.get_coin_amount(), 0.f, engine::NumberFormat::general(offer.price),
                   [self, k] {
                       if (shop_GUI* shop = self.get()) shop->buy_exchange(k);
                   });
    }
}

void shop_GUI::setup_item(shop_item& row, double amount, float exp, const std::string& price_text,
                          std::function<void()> callback) {
    if (engine::Text* t = row.amount_txt.get()) t->set_text(short_money(amount));
    if (engine::Text* t = row.exp_amount_txt.get()) t->set_text("+" + short_money(static_cast<double>(exp)));
    if (engine::Text* t = row.price_tag.get()) t->set_text(price_text);
    if (engine::Button* b = row.buy_btn.get()) {
        // The rows are set up again whenever earned dollars are added, so the old listener has to
        // go first; after three refreshes one click would otherwise buy three times. An empty
        // callback leaves the button without an action.
        b->on_click().remove_all_listeners();
        if (callback) b->on_click().add_listener(std::move(callback));
    }
}

void shop_GUI::buy_exchange(int k) {
    // Any k other than 1 or 2 selects the third offer.
    const exchange_offer& offer = k == 1   ? economy_helper::EXCHANGE_OFFER_1
                                  : k == 2 ? economy_helper::EXCHANGE_OFFER_2
                                           : economy_helper::EXCHANGE_OFFER_3;
    const bool ok = offer.buy(k);
    if (ok) {
        // The spend event is sent for a completed purchase only, and the cast drops any fraction
        // of the price. A refused purchase opens the page at index 1 instead, and the analytics
        // line below records both outcomes.
        FacebookController::sendEvent("GoldSpend", {{"Category", std::string("Coins")},
                                                    {"Item", "Coins" + std::to_string(k)},
                                                    {"Count", static_cast<std::int64_t>(offer.price)}});
    } else {
        show_tab(1);
    }
    analytics_v3::log("shop", "ex_" + std::to_string(k), ok ? "True" : "False");
}

}  // namespace game
