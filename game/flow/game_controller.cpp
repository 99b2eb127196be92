/*
 * Ties the race, the services and the screens together: announcements arrive through the signals
 * connected in awake, and answers go out as popups, payments, sounds and analytics events. start
 * makes the floating video button, which update then binds, places, hides and shows. A request for
 * a video stores the kind of reward in bonus_video_kind_pending, and popup_bonus_video reads it
 * back when the ad service reports the end. Airtime bonuses leave time stamps that the race
 * queries before it pays again. The nitro and money methods are thin fronts over stores kept
 * elsewhere.
 */
#include "game/flow/game_controller.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/constants.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/core/nitro_stock.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/level_GUI.h"
#include "game/flow/map_selector.h"
#include "game/garage/UpgradeCar.h"
#include "game/garage/home_screen.h"
#include "game/garage/upgrade_screen.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/game_over_GUI.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/play_GUI.h"
#include "game/rewards/TimerButton.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/services/AdsHandler.h"
#include "game/services/device.h"
#include "game/services/fb.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/draw_layer.h"
#include "game/ui/effect_earning.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"

namespace game {

// Bound by reference, so the controller holds no copy: a change made through either name is seen
// through the other.
std::vector<UpgradeItem>& game_controller::_item = UpgradeCar::enabled_slots;

namespace {

int player_level() { return economy_helper::get_current_level().level; }

int rounded(float x) { return static_cast<int>(engine::NumberFormat::round_half_even(x)); }

}  // namespace

// ---- lifecycle ----

void game_controller::awake() {
    // A later copy stops here and connects nothing; with two sets of listeners one finished video
    // would be paid twice.
    if (!take_instance()) return;
    listen_to_lower_folders();
}

// The race and the services announce what happened rather than include the controller or the screens
// above it; the controller listens from when it wakes until it is destroyed. A video's payer answers
// false while its screen does not exist yet, so the reward waits for it.
void game_controller::listen_to_lower_folders() {
    // The lambdas capture this, so their connections are held in listening_, a member that ends
    // together with the controller.
    listening_ += AdsHandler::pay_video.connect([this](VideoPurpose purpose, bool finished) {
        switch (purpose) {
            case VideoPurpose::FreeCoins:
                // An unfinished video pays nothing but still answers true, since there is no
                // reward left to wait for.
                if (finished) popup_bonus_video(false, 0);
                return true;
            case VideoPurpose::Continue: {
                // The offer's lookup makes it when it is missing; it fails only without its template.
                continue_GUI_popup* offer = continue_GUI_popup::Instance();
                if (!offer) return false;
                if (finished)
                    offer->OnRewardedVideoWatched();
                else
                    offer->OnRewardedVideoCanceled();
                return true;
            }
            case VideoPurpose::FreeUpgrade: {
                upgrade_screen* panel = upgrade_screen::current();
                if (!panel) return false;
                // The panel is told of an unfinished video as well, so it can settle its side in
                // both cases.
                panel->pay_free_upgrade(finished);
                return true;
            }
            case VideoPurpose::ExpMultiplier:
                if (finished) TimerButton::onRewardedShown();
                return true;
            default:
                return false;
        }
    });
    // The race asks here whether either airtime bonus is still inside its window; both answers
    // come from the stamps that effect_wing_work writes.
    listening_ +=
        ground_trigger_v1::wing_work.connect([]() -> std::optional<ground_trigger_v1::wing_work_windows> {
            return ground_trigger_v1::wing_work_windows{game_controller::is_wing_work_level_1(),
                                                        game_controller::is_wing_work_level_2()};
        });
    listening_ +=
        ground_trigger_v1::on_wing_work.connect([this](bool level_2) { effect_wing_work(level_2); });
    listening_ += game_over_GUI::on_video_asked.connect(
        [this](VideoPurpose purpose, bonus_video_kind kind) { show_video_ads(purpose, kind, ""); });
    // Passing true makes the payout use the coins named by the result screen instead of the
    // standard video reward.
    listening_ +=
        game_over_GUI::on_doubled_coins.connect([this](double coins) { popup_bonus_video(true, coins); });
    listening_ += GameManager::on_success_ending.connect(
        [this](float distance, int stars) { game_over_success(distance, stars); });
    listening_ +=
        GameManager::on_failure.connect([this](const std::string& reason, float distance, int stars) {
            game_over_failed(reason, distance, stars);
        });
}

void game_controller::start() {
    // Keeps a copy that awake turned away from making a second video button and starting the
    // services again.
    if (Instance.get() != this) return;
    // The mark to survive scene loads is set here only on an object without a parent; a parented
    // one is left as it is.
    if (!transform()->parent()) engine::dont_destroy_on_load(game_object());
    language_text::load_language();
    device::begin_async(game_object());
    engine::Transform* popup_root = share_GUI::Instance ? share_GUI::Instance->transform() : nullptr;
    if (engine::GameObject* b =
            resources_controller_v1::load_prefab_CLONE("video_btn_sign", popup_root, false)) {
        engine::Button* button = b->get_component<engine::Button>();
        // The button may sit on the clone itself or somewhere below it. If neither has one,
        // btn_video stays empty and video_button_check does nothing.
        if (!button) button = b->get_component_in_children<engine::Button>(true);
        btn_video = button;
    }
}

void game_controller::update() {
    if (Instance.get() != this) return;
    video_button_check();
}

// Compares the present state with the one last placed for. The stored state starts empty, which
// equals neither true nor false, so the first call places the button in any case.
void game_controller::place_video_button(engine::GameObject* obj) {
    const bool racing = GameManager::Instance.get() != nullptr;
    if (video_button_placed_in_race_ == racing) return;
    auto* rt = obj->get_component<engine::RectTransform>();
    if (!rt) return;
    // Recorded only once the RectTransform is found; a button without one is tried again on the
    // next call.
    video_button_placed_in_race_ = racing;
    // A smaller badge where it covers nothing the player needs. In a race: the HUD's top row, between the
    // gauges and the distance, above the progress bar, clear of the playfield and of the --editor readings.
    // At home: under the top bar's right end, above the map cards and the garage's vehicle.
    const engine::Vec2 size = rt->size();
    if (racing)
        rt->place({0, 1}, size, {404, -4}, {0, 1});
    else
        rt->place({1, 1}, size, {-18, -88}, {1, 1});
    // The layout size is passed through unchanged and the shrinking is done by scale alone. The
    // scale is set, not multiplied, so repeated moves between race and home do not make the button
    // smaller and smaller.
    obj->transform()->set_local_scale({kVideoButtonScale, kVideoButtonScale, 1});
}

// Runs from update: binds the click once, places the button, hides it while time stands still, and
// otherwise looks for a ready video at intervals. The placing comes before the early returns, so a
// hidden button is already in its right spot when it appears.
void game_controller::video_button_check() {
    engine::Button* button = btn_video.get();
    if (!button) return;
    engine::GameObject* obj = button->game_object();
    if (!is_video_button_bound) {
        is_video_button_bound = true;
        // The button hangs in another object tree than the controller, so the listener holds a Ref
        // and tests it at each click instead of capturing a bare this.
        engine::Ref<game_controller> self(this);
        button->on_click().add_listener([self] {
            if (game_controller* gc = self.get()) gc->on_video_button_click();
        });
        // Starts hidden; it appears once the ad service reports a ready video.
        obj->set_active(false);
    }
    place_video_button(obj);
    // While the game stands still (pause popup, continue offer, a video) the button is hidden, so that a
    // video and its closing cannot start the time of a paused race again.
    if (engine::Time::time_scale() == 0) {
        if (obj->active_self()) obj->set_active(false);
        return;
    }
    // A shown button is not checked against the ad service again; it stays until a video is asked
    // for or time stops.
    if (obj->active_self()) return;
    const float now = engine::Time::time();
    // After a check at 10 s the next comes on the first frame past 12 s. The stamp is taken
    // whether or not a video is ready, which limits the queries to one per interval.
    if (now - last_video_button_check_time > video_button_check_interval) {
        last_video_button_check_time = now;
        AdsHandler* ads = AdsHandler::instance.get();
        if (ads && ads->IsVideoReady()) obj->set_active(true);
    }
}

void game_controller::on_video_button_click() {
    if (engine::Time::time_scale() == 0) return;  // the game is paused: see video_button_check
    show_video_ads(VideoPurpose::FreeCoins, bonus_video_kind::SOFT, "");
}

// ---- nitro stock ----

int game_controller::NO2_amount() { return nitro_stock::amount(); }

void game_controller::set_NO2_amount(int v) { nitro_stock::set_amount(v); }

int game_controller::NO2_MAX_AMOUNT() { return nitro_stock::max_amount(); }

// Tested with >= because the stock can lie above the cap: at level 1 the cap is 3, while a refill
// brings the stock to 5.
bool game_controller::NO2_is_MAX() { return NO2_amount() >= NO2_MAX_AMOUNT(); }

// A stock of 2 is enough at level 1 but calls for a purchase from level 2 on.
bool game_controller::NO2_is_need_buy() { return player_level() > 1 ? NO2_amount() < 3 : NO2_amount() < 2; }

double game_controller::NO2_RATE_INCREASE_PRICE() {
    const int stock = NO2_amount();
    engine::Log::info("NO2_RATE_INCREASE_PRICE NO2_amount " + std::to_string(stock));
    const auto& table = economy_helper::level_table();
    // A stock beyond the table's last row (or a damaged negative one) prices at the nearest row
    // instead of reading past the table.
    const int row = std::clamp(stock, 0, static_cast<int>(table.size()) - 1);
    return table[static_cast<std::size_t>(row)].gain_percent;
}

void game_controller::NO2_refill() { nitro_stock::refill(); }

// ---- race endings ----

std::string game_controller::praise_text(int draw) {
    // Any number outside 1 to 3 gets the last praise, so an unexpected draw still gives a text.
    // The first text gets no added "!" here, unlike the other three.
    switch (draw) {
        case 1:
            return language_text::text_great();
        case 2:
            return language_text::text_well_done() + "!";
        case 3:
            return language_text::text_good_job() + "!";
        default:
            return language_text::text_well_played() + "!";
    }
}

std::string game_controller::upper(const std::string& text) { return helper::ToUpper(text); }

std::string game_controller::underscored(const std::string& text) {
    std::string out = text;
    // "out of fuel" becomes "out_of_fuel"; runs of spaces keep their length, one "_" for each.
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

// Opens the result screen, then swaps the level music for the success sounds, then reports. The
// sounds depend on a SoundManager being there; the events are sent without one too.
void game_controller::game_over_success(float distance, int stars) {
    const int draw = helper::random(1, 4);
    game_over_GUI::load(true, upper(praise_text(draw)), stars);
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->stop_level_music();
        SoundManager::play_scale(s->win_male, 1);
        SoundManager::play_scale(s->success, 1);
    }
    // Read once, so both events name the same map.
    const int map = map_selector::last_show_index();
    FacebookController::sendEvent("Race",
                                  {{"Map", map}, {"Distance", rounded(distance)}, {"Reason", "Complete"}});
    FacebookController::sendEvent("LevelComplete", {{"Map", map}, {"Level", player_level()}});
    analytics_v3::log("game_over", "success", "");
}

void game_controller::game_over_failed(const std::string& reason, float distance, int stars) {
    game_over_GUI::load(false, upper(reason), stars);
    if (SoundManager* s = SoundManager::Instance.get()) {
        s->stop_level_music();
        SoundManager::play_scale(s->failure, 2);
    }
    // The reason takes two forms: upper case in the player's language for the screen, and
    // underscored in its original case for the events.
    const std::string event_reason = underscored(reason);
    FacebookController::sendEvent("Race", {{"Map", map_selector::last_show_index()},
                                           {"Distance", rounded(distance)},
                                           {"Reason", event_reason}});
    analytics_v3::log("game_over", "failed", event_reason);
}

// ---- videos and rewards ----

void game_controller::show_video_ads(VideoPurpose purpose, bonus_video_kind kind,
                                     const std::string& /*label*/) {
    // Must be stored before the video is asked for: the payer is later told only the purpose and
    // whether the video finished, and popup_bonus_video takes the kind from this field.
    bonus_video_kind_pending = kind;
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewarded(purpose);
    // Hidden on any request, also one from the result screen; video_button_check brings it back
    // when a video is ready again.
    if (engine::Button* b = btn_video.get()) b->game_object()->set_active(false);
}

// Pays the kind stored by the latest video request. The given amount counts only for a SOFT
// reward; the HARD branch works out its own split and ignores both parameters.
void game_controller::popup_bonus_video(bool use_given, double amount) {
    const bool hard = bonus_video_kind_pending == bonus_video_kind::HARD;
    analytics_v3::log("video", "bonus", hard ? "HARD" : "SOFT");
    const std::string message = helper::Capitalize(language_text::text_reward() + " video");
    if (hard) {
        // The whole 0.1 dollar is asked for as gold. Whatever coins the split still returns are
        // paid and shown on the receipt as well.
        const reward_split split = economy_helper::split_reward(0.1f, 1.0f);
        economy_helper::add_hard(split.hard_amount);
        economy_helper::add_soft(split.soft_amount);
        receive_GUI_popup::load(message, split.hard_amount, 0, split.soft_amount, 0, 0, 0.1f, split, true);
    } else {
        // At a rate of 50,000 coins per dollar the standard reward would be 5,000 coins.
        const double coins = use_given ? amount : economy_helper::get_soft_per_usd() * 0.1;
        economy_helper::add_soft(coins);
        receive_GUI_popup::load(message, 0, -1, coins, 0, 0, 0, std::nullopt, true);
    }
    // Comes after the payment, so the redraw can show the new balance. During a race there may be
    // no home screen, and the step is skipped.
    if (home_screen* home = home_screen::current()) home->refresh();
}

bool game_controller::is_video_ready_for_popup() const {
    engine::Button* b = btn_video.get();
    // Asks for the state in the hierarchy, so a button that is active itself but sits under a
    // hidden parent counts as not shown.
    return b && b->game_object()->active_in_hierarchy();
}

// Stamps the bonus first, then pays and shows it if the HUD exists. Without the HUD the window
// still opens and the event is logged, but no coins or earned value are added.
void game_controller::effect_wing_work(bool level_2) {
    // Each level has its own stamp, so a short flight's bonus does not hold back the long one's,
    // nor the reverse.
    if (level_2)
        wing_level_2_time = engine::Time::time();
    else
        wing_level_1_time = engine::Time::time();
    if (play_GUI* hud = play_GUI::Instance.get()) {
        hud->show_wing_effect(level_2);
        const float usd = level_2 ? 0.002f : 0.0004f;
        // At 50,000 coins per dollar the short flight pays 20 coins and the long one 100.
        const double coins = static_cast<double>(usd) * economy_helper::get_soft_per_usd();
        economy_helper::add_soft(coins);
        shop_GUI* shop = shop_GUI::Instance.get();
        engine::GameObject* port = hud->earning_effect_port.get();
        // The HUD hangs under the popup root, but these rewards come from the race, not from a popup: they
        // fly in the world's layer, under the continue offer or the pause popup that may open meanwhile.
        const engine::Vec3 from = port ? port->transform()->position() : engine::Vec3{};
        effect_earning::spawn_at(earning_type::COIN, from, shop ? shop->icon_coin.get() : nullptr, coins, usd,
                                 nullptr, draw_layer::WORLD_REWARDS);
        // The experience figure follows from the same worth: 0.002 * 24000 shows 48 for the long
        // flight, 0.0004 * 24000 shows 9.6 for the short one.
        effect_earning::spawn_at(earning_type::EXP, from, shop ? shop->icon_exp.get() : nullptr,
                                 usd * 24000.f, usd, nullptr, draw_layer::WORLD_REWARDS);
        economy_helper::add_earned_usd(usd);
        if (SoundManager* s = SoundManager::Instance.get()) SoundManager::play_scale(s->coin_earning_one, 2);
    }
    analytics_v3::log("play", "effect_wing", level_2 ? "True" : "False");
}

// A stamp of 10 s gives true at 11.9 s and false from 12 s on. The stamps start at 0, so the first
// two seconds of game time also read as inside the window. Without a controller the answer is
// false.
bool game_controller::is_wing_work_level_1() {
    game_controller* gc = instance();
    return gc && engine::Time::time() - gc->wing_level_1_time < kWingWindow;
}

// The same test on the long flight's own stamp.
bool game_controller::is_wing_work_level_2() {
    game_controller* gc = instance();
    return gc && engine::Time::time() - gc->wing_level_2_time < kWingWindow;
}

// ---- home services ----

void game_controller::show_ask_popup(const std::string& message, int price,
                                     std::shared_ptr<engine::ImageData> sprite, ui_callback on_accept) {
    // Outside the home screen the parent is null and the popup is made without one.
    home_screen* home = home_screen::current();
    engine::GameObject* p = resources_controller_v1::load_prefab_CLONE(
        "popup/ask_popup", home ? home->screen_object()->transform() : nullptr, false);
    if (!p) return;
    // The accept callback is handed over here and nowhere else; on a template without this
    // component it is dropped, while the picture is still set.
    if (auto* ask = p->get_component<ask_popup_v0_1>())
        ask->show_message(message, price, std::move(on_accept));
    engine::Image* image = p->get_component<engine::Image>();
    // The picture goes on the popup's own object, so an Image is added there when the template has
    // none.
    if (!image) image = p->add_component<engine::Image>();
    image->set_sprite(std::move(sprite));
}

void game_controller::close_all_GUI() {
    on_close_all_GUI.emit();
    // The gift is closed only on the home screen and only while it is visible, so close() is not
    // run on a gift that is already hidden.
    if (home_screen::current())
        if (daily_reward_v2* gift = daily_reward_v2::Instance.get())
            if (gift->game_object()->active_in_hierarchy()) gift->close();
    badge_sign_manager::refresh_sign(badge_type::ALL);
    level_GUI::close_static();
}

void game_controller::gift_check_server_time(home_screen* home) {
    // The time handed over as server time is the device's local clock; no request is made here. It
    // is set before the gift button is updated, so that step can already use it.
    daily_reward_v2::set_server_time(engine::Clock::now_local());
    if (home) home->active_gift_btn();
}

void game_controller::show_parental_gates_popup(const std::string& /*message*/,
                                                parental_gate_callback callback) {
    // An empty std::function would throw when called, so a caller may pass none.
    if (callback) callback();
}

// ---- links ----

void game_controller::more_game() {
    engine::Application::open_url(constants::URL_DEVELOPER_ANDROID());
    analytics_v3::log("more_game", "", "");
}

void game_controller::rate() {
    engine::Application::open_url(constants::URL_STORE_ANDROID());
    // The event carries the count of finished runs, which shows how far players were when they
    // went to rate.
    analytics_v3::log("rate", std::to_string(GameManager::count_play_finish()), "");
}

void game_controller::youtube() { engine::Application::open_url(constants::URL_YOUTUBE_CHANNEL()); }

void game_controller::like() {
    // The page opens only if an fb component sits on the controller's own object; the event is
    // logged either way.
    if (fb* page = get_component<fb>()) page->OpenFacebookPage();
    analytics_v3::log("like", "", "");
}

double game_controller::money_unit() { return economy_helper::get_soft(); }

// Writing through this setter leaves the balance read by money_unit unchanged; payments go through
// economy_helper::add_soft instead.
void game_controller::set_money_unit(double value, float factor) {
    economy_helper::set_money_unit_noop(value, factor);
}

}  // namespace game
