/*
 * Builds the result screen at the end of a run and hands out what it offers. load() creates the
 * screen, and fill() sets it up for the outcome, binds the buttons and starts chest_routine(),
 * which brings up the chest after a delay; open_chest() then pays the bonus and uncovers the
 * button rows. The double-coins video runs through signals: a click emits on_video_asked,
 * AdsHandler reports back through the handlers connected in awake(), and on_doubled_coins asks for
 * the payment. The static figures outlive a screen, so a new one has to set them again.
 */
#include "game/race/game_over_GUI.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/core/shown_distance.h"
#include "game/race/Ghost.h"
#include "game/race/bonus_video_kind.h"
#include "game/race/race_distance_record.h"
#include "game/race/racing_controller.h"
#include "game/services/AdsHandler.h"
#include "game/services/VideoPurpose.h"
#include "game/ui/effect_fade_v1.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/root_popup.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"

namespace game {

// fill() sets stars and clears is_video_watched, start() takes exp from the shop, and open_chest()
// works out amount_usd_for_bonus from zero.
int game_over_GUI::stars = 0;
bool game_over_GUI::is_video_watched = false;
float game_over_GUI::exp = 0;
float game_over_GUI::amount_usd_for_bonus = 0;

namespace {

// An unset reference is skipped, so a template may leave out optional parts.
void set_shown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* g = obj.get()) g->set_active(shown);
}

// For a component the whole object it sits on is switched, not just the component.
template <class T>
void set_shown(const engine::Ref<T>& c, bool shown) {
    if (T* t = c.get()) t->game_object()->set_active(shown);
}

// Replaces the button's handlers by one that runs `action` while the screen lives.
template <class F>
void bind(const engine::Ref<engine::Button>& button, engine::Ref<game_over_GUI> screen, F action) {
    engine::Button* b = button.get();
    if (!b) return;
    // Clearing first keeps a second binding from running the action twice on one click.
    b->on_click().remove_all_listeners();
    b->on_click().add_listener([screen, action] {
        if (game_over_GUI* s = screen.get()) action(*s);
    });
}

template <class T>
std::string number(T v) {
    return engine::NumberFormat::general(v);
}

}  // namespace

void game_over_GUI::awake() {
    take_instance();
    // The ad manager pays a doubled-coins video and tells of loaded videos through the screen that woke
    // last, waiting while there is none.
    listening_ += AdsHandler::pay_video.connect([this](VideoPurpose purpose, bool finished) {
        // False declines the notice: the video had another purpose, or a newer screen has taken
        // over as the instance.
        if (purpose != VideoPurpose::MultiplyCoins || !is_instance()) return false;
        if (finished)
            OnRewardedVideoWatched();
        else
            OnRewardedVideoCanceled();
        return true;
    });
    listening_ += AdsHandler::video_loaded_listener.connect([this] {
        if (!is_instance()) return false;
        // An inactive screen still accepts the notice but leaves its button alone.
        if (game_object()->active_self()) OnRewardedVideoLoaded();
        return true;
    });
}

void game_over_GUI::start() {
    engine::Text* free_coins_label = nullptr;
    if (engine::Button* b = free_coins_btn.get())
        if (engine::GameObject* label = helper::get_child(b->game_object(), "Text"))
            free_coins_label = label->get_component<engine::Text>();
    shop_GUI::router_GUI(coin_icon.get(), soft_txt.get(), exp_icon.get(), exp_txt.get(), free_coins_label);
    // The run's experience comes from the counter's own value: its text is abbreviated ("12.5K") from
    // 10000 on and would not read back as the figure.
    if (shop_GUI* shop = shop_GUI::Instance.get()) exp = static_cast<float>(shop->exp_shown);
}

void game_over_GUI::load(bool is_success, const std::string& title, int result_stars) {
    game_over_GUI* screen = load_root_popup<game_over_GUI>(kTemplatePath, "game_over_GUI", true);
    if (!screen) return;
    screen->fill(is_success, title, result_stars);
}

void game_over_GUI::fill(bool win, const std::string& text, int result_stars) {
    // Fewer than three stars on a win leaves something to improve, so "next" takes the place of
    // "replay". A win with 2 stars shows next, a win with 3 shows replay as "AGAIN", and a failed
    // run shows replay as "RETRY".
    const bool show_next = win && result_stars < 3;
    is_win = win;
    message_for_popup = win ? text : kFailMessage;
    stars = result_stars;

    set_shown(WIN_GROUP, win);
    set_shown(FAILED_GROUP, !win);
    set_shown(effect_2_stars, result_stars == 2);
    set_shown(effect_3_stars, result_stars == 3);

    if (engine::Text* t = message_win_txt.get()) t->set_text(text);
    if (engine::Text* t = message_failed_txt.get()) t->set_text(text);
    set_shown(message_win_txt, win);
    set_shown(message_failed_txt, !win);

    if (engine::Text* t = distance_txt.get())
        t->set_text(shown_distance::text(race_distance_record::distance));
    set_shown(record_txt, race_distance_record::is_new_best);

    // Both rows stay hidden until open_chest(), so the buttons chosen below are prepared now but
    // appear only after the chest is opened.
    set_shown(button_container, false);
    set_shown(button_container_vert, false);

    // In user group 3 with value 1 the ok button stands alone; home, replay and next are all
    // hidden.
    const bool cohort_ok = FacebookController::userGroup3 == 1;
    set_shown(home_btn, !cohort_ok);
    set_shown(ok_btn, cohort_ok);
    set_shown(replay_btn, !show_next && !cohort_ok);
    if (engine::Text* t = replay_btn_txt.get()) t->set_text(win ? "AGAIN" : "RETRY");
    set_shown(next_btn, show_next && !cohort_ok);

    bind_buttons();
    AdsHandler* ads = AdsHandler::instance.get();
    // Without an ad manager or a ready video the offer starts hidden; OnRewardedVideoLoaded() can
    // bring it up later.
    set_shown(free_coins_btn, ads && ads->IsVideoReady());

    if (stars_3* widget = stars_3_.get()) widget->set_stars(result_stars);

    set_shown(chest_group, false);
    set_shown(chest_img_failed, !win);
    set_shown(chest_img_win, win);
    // chest_routine() animates chest_img, so it must point at this outcome's picture before the
    // delay ends.
    chest_img = win ? chest_img_win : chest_img_failed;

    set_shown(SearchBox, false);
    set_shown(close_btn, false);

    if (effect_fade_v1* fade = effect_fade_v1::init(game_object())) fade->show_fade_in_from_new();
    start_routine(chest_routine());

    // The flag is static and may still be true from the previous result, which would keep
    // OnRewardedVideoLoaded() from offering the video here.
    is_video_watched = false;
    if (Ghost* ghost = Ghost::instance.get()) ghost->stop();
}

void game_over_GUI::bind_buttons() {
    engine::Ref<game_over_GUI> self(this);
    bind(home_btn, self, [](game_over_GUI&) {
        analytics_v3::log("game_over", "home", "");
        racing_controller::Home();
    });
    // Does the same as home_btn, down to the analytics label, since ok only replaces home for one
    // user group.
    bind(ok_btn, self, [](game_over_GUI&) {
        analytics_v3::log("game_over", "home", "");
        racing_controller::Home();
    });
    bind(replay_btn, self, [](game_over_GUI&) {
        analytics_v3::log("game_over", "replay", "");
        racing_controller::Replay();
    });
    // Next and replay both go through Replay(); only the analytics label tells them apart.
    bind(next_btn, self, [](game_over_GUI&) {
        analytics_v3::log("game_over", "next", "");
        racing_controller::Replay();
    });
    bind(share_btn, self, [](game_over_GUI& s) { s.shareWork(); });
    bind(free_coins_btn, self, [](game_over_GUI& s) { s.on_free_coins_click(); });
    bind(open_chest_btn, self, [](game_over_GUI& s) {
        // Tested here as well as in open_chest(), so that a repeated click is not logged as
        // another opening.
        if (s.is_chest_opened) return;
        s.open_chest();
        analytics_v3::log("game_over", "open_chest", "btn");
    });
    // The buttons are bound before chest_img is set to this outcome's picture, and the template may
    // preset chest_img to the other outcome's: the picture on show is this outcome's, so its button is
    // the one bound.
    engine::GameObject* picture = is_win ? chest_img_win.get() : chest_img_failed.get();
    // Falls back on the template's preset picture when this outcome has none of its own.
    if (!picture) picture = chest_img.get();
    if (picture)
        bind(engine::Ref<engine::Button>(picture->get_component<engine::Button>()), self,
             [](game_over_GUI& s) {
                 if (s.is_chest_opened) return;
                 s.open_chest();
                 analytics_v3::log("game_over", "open_chest", "image");
             });
}

engine::Routine game_over_GUI::chest_routine() {
    co_await engine::wait_seconds(kChestDelay);
    set_shown(chest_group, true);
    if (engine::GameObject* picture = chest_img.get()) {
        // Starts at zero scale so that the picture is not seen at full size before the popup
        // effect begins. Without a picture the group simply appears.
        picture->transform()->set_local_scale({0, 0, 0});
        picture->add_component<effect_popup_show>();
    }
}

// Waits the full delay again before the chest shows, and does not reset is_chest_opened.
void game_over_GUI::show_chest_with_effect() { start_routine(chest_routine()); }

void game_over_GUI::open_chest() {
    // Both the chest's button and its picture open it, and the chest can be shown again: it pays once.
    if (is_chest_opened) return;
    // Set before anything is paid, so a call that arrives during the payout returns at the check
    // above.
    is_chest_opened = true;

    set_shown(chest_group, false);
    set_shown(button_container, true);
    set_shown(button_container_vert, true);

    amount_usd_for_bonus = 0;
    float m = 1;
    // A new best distance doubles the dollar amount, and with it the coins and experience derived
    // from it.
    if (race_distance_record::is_new_best) {
        message_for_popup += kNewRecordNote;
        m = 2;
    }
    const float p = race_distance_record::get_progress();
    float e = 0;
    float r = 0;
    // Example for a progress of 2: a win gives 2 x 0.015 = 0.03 dollars and 0.03 x 24000 = 720
    // experience, or 0.06 and 1440 with a new record. A failed run gives 2 x 0.005 = 0.01 dollars
    // and no experience, because e stays 0.
    if (is_win) {
        amount_usd_for_bonus = m * (p * kWinRate);
        e = amount_usd_for_bonus * 24000.f;
        r = kWinRate;
    } else {
        amount_usd_for_bonus = m * (p * kFailRate);
        r = kFailRate;
    }
    // Coins follow from the dollar amount at the economy's current rate, so a change of that rate
    // alters the payout without touching the win and fail rates.
    const double k = static_cast<double>(amount_usd_for_bonus) * economy_helper::get_soft_per_usd();
    engine::Log::info("open_chest: progress " + number(p) + ", usd " + number(amount_usd_for_bonus) +
                      ", coins " + number(k) + ", exp " + number(e));
    economy_helper::add_soft(k);
    receive_GUI_popup::load(message_for_popup, 0, -1, k, is_win ? 1 : 0, e, r, std::nullopt, true);
    // Adds to the figure start() took from the shop, so the chest's experience counts in the run's
    // total.
    exp += e;
    // Only a win is booked as earned dollars; a failed run's bonus is paid in coins alone.
    if (is_win) economy_helper::add_earned_usd(amount_usd_for_bonus);
}

void game_over_GUI::on_free_coins_click() {
    analytics_v3::log("game_over", "get_free_coins", "btn");
    // Hidden before the video is asked for, so one offer cannot be clicked twice. After a
    // cancelled video it stays hidden until another one is reported as loaded.
    set_shown(free_coins_btn, false);
    engine::Log::info("continue button clicked for video. purpose = multiply coins");
    on_video_asked.emit(VideoPurpose::MultiplyCoins, bonus_video_kind::SOFT);
}

void game_over_GUI::OnRewardedVideoWatched() {
    shop_GUI* shop = shop_GUI::Instance.get();
    // The emitted amount is the doubled total, not the extra: 500 coins in the shop emit 1000.
    // Without a shop it is 0.
    const double doubled = 2 * (shop ? shop->Coins() : 0.0);
    engine::Log::info("game_over_GUI.AdsHandler_OnRewardedVideoWatched()");
    engine::Log::info("multiply coins: " + number(doubled));
    on_doubled_coins.emit(doubled);
    is_video_watched = true;
}

void game_over_GUI::OnRewardedVideoCanceled() {
    // Leaving the race here would also lose the chest that may still be unopened: the player stays on
    // the result screen and is paid nothing.
    engine::Log::info("game_over_GUI.AdsHandler_OnRewardedVideoCanceled()");
}

void game_over_GUI::OnRewardedVideoLoaded() {
    if (!is_video_watched) set_shown(free_coins_btn, true);
}

void game_over_GUI::shareWork() {
    // Share mode hides these; leaving it brings back only what was showing, so rows still waiting for
    // the chest stay hidden rather than covering it.
    engine::GameObject* kept[] = {BgWin.get(), BgFailed.get(), button_container.get(),
                                  button_container_vert.get()};
    // What is showing has to be recorded before the calls below hide it, or leave_share_mode()
    // would find nothing to restore.
    shown_before_share_.clear();
    for (engine::GameObject* g : kept)
        if (g && g->active_self()) shown_before_share_.emplace_back(g);
    set_shown(BgWin, false);
    set_shown(BgFailed, false);
    set_shown(button_container, false);
    set_shown(button_container_vert, false);
    set_shown(SearchBox, true);
    set_shown(close_btn, true);
    // The share may finish after the screen is gone, so the callback looks the screen up again
    // instead of holding a bare pointer.
    engine::Ref<game_over_GUI> self(this);
    auto done = [self] {
        if (game_over_GUI* s = self.get()) s->leave_share_mode();
    };
    // Without a sharer, share mode is left at once, so the screen cannot get stuck with its
    // buttons hidden.
    if (ShareScreenshot* sharer = shareScreenshot.get())
        sharer->Share(social_share_GUI::GetMessage(), done);
    else
        done();
    analytics_v3::log("share", std::string("game_over") + (is_win ? "win" : "lose"), "");
}

void game_over_GUI::leave_share_mode() {
    // Objects destroyed in the meantime resolve to null and are skipped.
    for (const engine::Ref<engine::GameObject>& g : shown_before_share_)
        if (engine::GameObject* obj = g.get()) obj->set_active(true);
    // With the list emptied, a second call shows nothing again.
    shown_before_share_.clear();
    set_shown(SearchBox, false);
    set_shown(close_btn, false);
}

}  // namespace game
