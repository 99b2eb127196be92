/*
 * Runs the home screen's own controls and pays out the daily gift. Awake registers the instance
 * and its listeners; start then hides the gift button, hands the screen to the server time check,
 * draws the screen and refills the nitro stock, whose signal redraws the nitro row through a
 * listener made in awake. Payments change the wallet first and redraw the texts and badges
 * afterwards, because those read the stored state. Widget references are checked at each use and
 * skipped when empty.
 */
#include "game/flow/home_GUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/core/nitro_stock.h"
#include "game/core/pref_keys.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/map_data.h"
#include "game/flow/tab_manager.h"
#include "game/flow/ui_helper.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/rewards/gift_claim_closure.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"

namespace game {

home_screen* home_screen::current() { return home_GUI::Instance.get(); }

void home_GUI::update() {
    // Awake records the count, so only an arrival after that point reloads the scene. The new
    // count is stored before load_scene, so a further update before the switch does not ask for
    // the same load again.
    if (engine::Preferences::arrival_count() == store_arrivals_) return;
    store_arrivals_ = engine::Preferences::arrival_count();
    engine::Log::info("the stored progress has arrived; the home screen shows it");
    engine::SceneManager::load_scene(engine::SceneManager::active_scene_name());
}

void home_GUI::awake() {
    take_instance();
    store_arrivals_ = engine::Preferences::arrival_count();
    // The lower folders announce what the home screen does for them rather than include it; it listens
    // until it is destroyed. Every refill of the nitro stock, the race's included, redraws the nitro row.
    listening_ += nitro_stock::on_refilled.connect([this] {
        if (is_instance()) show_NO2(true);
    });
    listening_ += gift_claim_closure::can_pay.connect([this] { return is_instance(); });
    // The is_instance test matters when two home screens are alive at once: only the registered
    // one pays, so a gift is not credited twice.
    listening_ += gift_claim_closure::pay.connect(
        [this](float usd, const std::string& label, bool gold, int n, float multiplier) {
            if (is_instance()) daily_bonus_user(usd, label, gold, n, multiplier);
        });
    listening_ += social_share_GUI::home_screen.connect(
        [this]() -> engine::Transform* { return is_instance() ? transform() : nullptr; });
    prefs::set(prefs::level_unlocked(0), 1);
    prefs::set(prefs::car_unlocked(0), 1);
    if (loading_GUI_v1* overlay = loading_GUI_v1::Instance.get())
        if (overlay->game_object()->active_self()) overlay->close();
}

void home_GUI::start() {
    if (engine::GameObject* g = gift_btn.get()) {
        if (auto* button = g->get_component<engine::Button>()) {
            // Clearing first leaves one handler on the button, so one click opens the gift once.
            // The handler holds a Ref and tests it at the click, since the screen may be gone by
            // then.
            button->on_click().remove_all_listeners();
            engine::Ref<home_GUI> self(this);
            button->on_click().add_listener([self] {
                if (home_GUI* home = self.get()) home->open_gift();
            });
        }
        // Hidden before the time check receives this screen; hiding it later could undo an
        // active_gift_btn call.
        g->set_active(false);
    }
    if (game_controller* gc = game_controller::instance()) gc->gift_check_server_time(this);
    refresh();
    game_controller::NO2_refill();
}

void home_GUI::refresh() {
    if (engine::Text* t = level_txt.get())
        t->set_text("LEVEL " + std::to_string(economy_helper::get_current_level().level));
    badge_sign_manager::refresh_sign(badge_type::ALL);
    if (garage_selector_GUI* list = garage_selector_GUI::Instance.get()) list->LoadItemInfor();
    if (map_data* maps = map_data::Instance.get()) maps->LoadItemInfor();
}

double home_GUI::get_NO2_price() {
    const float base = economy_helper::SOFT_PER_USD_BASE * 0.01f;
    return static_cast<double>(base) * game_controller::NO2_RATE_INCREASE_PRICE();
}

// The argument decides only whether the row is visible. The texts and the icon are updated even
// for a hidden row.
void home_GUI::show_NO2(bool visible) {
    if (engine::GameObject* row = NO2_container.get()) row->set_active(visible);
    const bool at_cap = game_controller::NO2_is_MAX();
    if (engine::Text* t = NO2_amount_txt.get())
        t->set_text("x" + std::to_string(game_controller::NO2_amount()));
    if (engine::Text* t = NO2_price_txt.get())
        t->set_text(at_cap ? "MAX" : helper::format_short_money(get_NO2_price(), 1));
    if (engine::GameObject* icon = NO2_gold_icon.get()) icon->set_active(!at_cap);
}

void home_GUI::buy_NO2() {
    const bool at_cap = game_controller::NO2_is_MAX();
    // Logged ahead of the cap test, so a press at the cap is reported too, marked "MAX".
    analytics_v3::log("garage", "buy_NO2", at_cap ? "MAX" : "");
    if (at_cap) return;
    // Read once, before the stock changes, so the amount tested, spent and shown is the same. A
    // balance equal to the price is enough.
    const double price = get_NO2_price();
    if (price <= economy_helper::get_soft()) {
        economy_helper::spend_soft(price);
        game_controller::set_NO2_amount(game_controller::NO2_amount() + 1);
        // The shop gets the change and not the new balance: a price of 150 goes in as -150 in the
        // coin position.
        if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, -price, 0);
        show_NO2(true);
        badge_sign_manager::refresh_sign(badge_type::NO2);
    } else if (HomeManager* hm = HomeManager::Instance()) {
        hm->OpenShop("NO2", back_target::GARAGE, false);
    }
}

void home_GUI::open_gift() {
    // Closing comes before load, as the other order could close the gift popup just opened.
    if (game_controller* gc = game_controller::instance()) gc->close_all_GUI();
    ui_helper* ui = ui_helper::Instance();
    if (ui) ui->change_background(false);
    if (SoundManager* s = SoundManager::Instance.get()) s->swipe_sound();
    if (tab_manager* tabs = tab_manager::Instance.get()) tabs->clear_tab_active();
    daily_reward_v2::load();
    // Instance is read only after load, which is what brings the popup up.
    HomeManager::watch_panel_popup(daily_reward_v2::Instance.get());
    if (ui) ui->show_back_btn(back_target::MAP);
    analytics_v3::log("gift", "", "");
}

void home_GUI::active_gift_btn() {
    if (engine::GameObject* g = gift_btn.get()) g->set_active(true);
    badge_sign_manager::refresh_sign(badge_type::GIFT);
}

// With usd 0.5, one gold worth 0.25 and multiplier 2, the gold branch credits 0.5 / 0.25 x 2 = 4.
// The multiplier raises the payout only: the receipt's exp (0.5 x 24000 = 12000) and the lifetime
// value use plain usd.
void home_GUI::daily_bonus_user(float usd, const std::string& label, bool gold, int n, float multiplier) {
    daily_reward_v2::save_reward();
    // The popup shows the slot as received before the receipt opens above it.
    daily_reward_v2::load();

    float gold_amount = 0.f;
    // An image index of -1 goes with the currency that is not paid, whose amount stays 0.
    int gold_image = -1;
    double coin_amount = 0;
    int coin_image = -1;
    if (gold) {
        gold_amount = usd / economy_helper::get_usd_per_hard() * multiplier;
        economy_helper::add_hard(gold_amount);
        gold_image = gold_amount == 1.f ? 0 : 1;
    } else {
        coin_amount =
            static_cast<double>(usd) * economy_helper::get_soft_per_usd() * static_cast<double>(multiplier);
        economy_helper::add_soft(coin_amount);
        coin_image = n == 2 ? 1 : 2;
    }
    engine::Log::info("gold_amount: " + engine::NumberFormat::general(gold_amount));

    receive_GUI_popup::load(language_text::text_todays_gift() + ": " + label, gold_amount, gold_image,
                            coin_amount, coin_image, usd * 24000.f, usd, std::nullopt, false);
    economy_helper::add_earned_usd(usd);
    // Last, so that the level text already counts the usd added above.
    refresh();
}

}  // namespace game
