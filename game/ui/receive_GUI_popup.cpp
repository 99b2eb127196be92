/*
 * Fills a reward receipt on a reused popup object and flies its amounts into the money counters.
 * load fetches the object, stores the reward through fill and then shows it, while on_enable wires
 * the buttons and chooses between the plain ok button and the daily gift's pair. The amounts and
 * picture indexes are the shared state: fill writes them, x2Reward doubles the amounts, and
 * collect_rewards reads them. Ok, close and get_things all end in collect_rewards, which starts
 * the fly-ins and closes the popup after them.
 */
#include "game/ui/receive_GUI_popup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/services/AdsHandler.h"
#include "game/ui/effect_earning.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/root_popup.h"
#include "game/ui/shop_GUI.h"

namespace game {

engine::Ref<receive_GUI_popup> receive_GUI_popup::instance;

namespace {

// The parent object of an amount text: the row that is shown or hidden.
engine::GameObject* row_of(const engine::Ref<engine::Text>& txt) {
    engine::Text* t = txt.get();
    if (!t) return nullptr;
    engine::Transform* parent = t->transform()->parent();
    return parent ? parent->game_object() : nullptr;
}

void set_amount_text(const engine::Ref<engine::Text>& txt, double amount) {
    if (engine::Text* t = txt.get()) t->set_text(helper::format_short_money(amount, 1));
}

std::string text_of(const engine::Ref<engine::Text>& txt) {
    engine::Text* t = txt.get();
    return t ? t->text() : std::string();
}

// Shows entry `index` of a picture list and hides the others; -1 hides them all. Returns the shown one.
engine::GameObject* show_picture(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    // An index past the end of the list acts like -1: every picture is hidden and null comes back.
    engine::GameObject* shown = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* g = list[i].get();
        // An empty entry is skipped but still uses up its index, so the pictures after it keep
        // their numbers.
        if (!g) continue;
        const bool on = static_cast<int>(i) == index;
        g->set_active(on);
        if (on) shown = g;
    }
    return shown;
}

}  // namespace

void receive_GUI_popup::load(const std::string& message, float gold, int gold_image, double coins,
                             int coin_image, float exp, float reward_usd,
                             const std::optional<reward_split>& split, bool flag) {
    engine::Log::info("load receive_GUI");
    // This is the kept copy of the template, so whatever the last showing left behind (hidden
    // buttons, the collected mark, old texts) has to be reset by fill or on_enable.
    receive_GUI_popup* popup = load_root_popup<receive_GUI_popup>(kTemplatePath, "receive_GUI_popup");
    if (!popup) return;
    // Must be set before fill, which starts the sound routine with this delay.
    popup->time_delay_sound = effect_popup_show::time_duration_default * 0.25f;
    popup->fill(message, gold, gold_image, coins, coin_image, exp, reward_usd, split, flag);
    // Shown without the swipe sound; fill has already scheduled the reward sound.
    popup->show(false);
}

void receive_GUI_popup::fill(const std::string& message, float gold, int gold_image, double coins,
                             int coin_image, float exp, float usd, const std::optional<reward_split>& split,
                             bool flag) {
    gold_amount = gold;
    gold_image_index = gold_image;
    coin_amount = coins;
    coin_image_index = coin_image;
    exp_amount = exp;
    reward_usd = usd;
    reward_bundle = split;
    reserved_flag = flag;
    // A new showing may be collected again.
    collected_ = false;

    // A row is visible for a positive amount only. This has to come before arrange_rows, which
    // leaves inactive rows out of the layout.
    if (engine::GameObject* row = row_of(gold_amount_txt)) row->set_active(gold_amount > 0.f);
    if (engine::GameObject* row = row_of(coin_amount_txt)) row->set_active(coin_amount > 0.0);
    if (engine::GameObject* row = row_of(exp_amount_txt)) row->set_active(exp_amount > 0.f);
    set_amount_text(gold_amount_txt, gold_amount);
    set_amount_text(coin_amount_txt, coin_amount);
    set_amount_text(exp_amount_txt, exp_amount);
    arrange_rows();

    if (engine::Text* t = message_txt.get()) t->set_text(message);
    // close_after hid this button at the end of the last showing. The ok button is brought back by
    // on_enable instead, because it depends on the daily gift.
    if (engine::Button* b = close_btn.get()) b->game_object()->set_active(true);

    // With index -1 the preview of an earlier showing stays in place, which does no harm:
    // collect_rewards tests the index before it uses the preview.
    if (engine::GameObject* g = show_picture(list_gold_img, gold_image_index)) preview_gold_obj = g;
    if (engine::GameObject* c = show_picture(list_coin_shop_img, coin_image_index)) preview_coin_obj = c;
    arrange_pictures();

    const sound_choice sound = reward_sound(gold_image_index, coin_image_index);
    if (!sound.name.empty()) {
        if (SoundManager* sm = SoundManager::Instance.get()) {
            if (SoundManager::Source* src = sm->source_by_name(sound.name))
                start_routine(SoundManager::play_scale_delay(*src, sound.volume_scale, time_delay_sound));
        }
    }
    helper::LOG_EDITOR(std::to_string(gold_image_index) + " " + std::to_string(coin_image_index));
}

receive_GUI_popup::sound_choice receive_GUI_popup::reward_sound(int gold_image, int coin_image) {
    // Gold decides first, so a reward with both pictures sounds like gold: indexes (2, 1) give
    // "gold_shin_high" at scale 1, while (-1, 1) gives "coin_earning_one" at scale 3.
    if (gold_image >= 0) return {gold_image == 0 ? "gold_shin_low" : "gold_shin_high", 1.f};
    if (coin_image >= 0) return {"coin_earning_one", 3.f};
    return {};
}

void receive_GUI_popup::on_enable() {
    instance = this;
    // The receipt enabled last pays a doubled daily gift (it stays connected while hidden).
    pay_double_daily_ = AdsHandler::pay_video.connect([this](VideoPurpose purpose, bool finished) {
        // Returning false leaves the result to other listeners: it was for another purpose, or
        // another receipt was enabled later. Otherwise the result is claimed with true even when
        // the video was not finished, but only a finished one pays.
        if (purpose != VideoPurpose::DoubleDaily || instance.get() != this) return false;
        if (finished) onRewardedShown();
        return true;
    });
    engine::Log::info("receive_GUI_popup start");
    engine::Ref<receive_GUI_popup> self(this);
    if (engine::Button* b = close_btn.get()) {
        // The object is enabled again for later showings, so old listeners go first and one press
        // stays one call. The new ones hold a Ref and check it, so a press does nothing once the
        // popup is gone.
        b->on_click().remove_all_listeners();
        b->on_click().add_listener([self] {
            if (receive_GUI_popup* p = self.get()) p->on_close_click();
        });
    }
    // Over the daily gift the ok button gives way to the gift's own controls; the close button
    // works in both cases.
    const bool over_daily_gift = is_over_daily_gift.ask();
    if (engine::GameObject* daily = buttonsForDaily.get()) {
        daily->set_active(over_daily_gift);
        // A new gift may be doubled again, whatever the last showing did.
        if (daily->transform()->child_count() > 0)
            daily->transform()->get_child(0)->game_object()->set_active(true);
    }
    // Comes after the video button has been switched back on, because the layout depends on
    // whether that button is active.
    arrange_daily_buttons();
    if (engine::Button* ok = ok_btn.get()) {
        ok->game_object()->set_active(!over_daily_gift);
        if (!over_daily_gift) {
            ok->on_click().remove_all_listeners();
            ok->on_click().add_listener([self] {
                if (receive_GUI_popup* p = self.get()) p->on_ok_click();
            });
        }
    }
}

void receive_GUI_popup::on_ok_click() {
    engine::Log::info("Ok button pressed");
    collect_rewards();
}

void receive_GUI_popup::on_close_click() {
    engine::Log::info("Close button pressed");
    collect_rewards();
}

void receive_GUI_popup::get_things() { collect_rewards(); }

void receive_GUI_popup::collect_rewards() {
    // The mark is set before anything flies and is cleared only by fill, so pressing ok and then
    // close within one showing starts one set of fly-ins. No balance is changed here.
    if (collected_) return;
    collected_ = true;

    shop_GUI* shop = shop_GUI::Instance.get();
    engine::GameObject* icon_gold = shop ? shop->icon_gold.get() : nullptr;
    engine::GameObject* icon_coin = shop ? shop->icon_coin.get() : nullptr;
    engine::GameObject* icon_exp = shop ? shop->icon_exp.get() : nullptr;

    // wait ends as the longest of the times the fly-ins return: with 1.0 for gold, 1.5 for coins
    // and 1.2 for experience the popup closes after 1.5 seconds.
    float wait = 0.f;
    float coin_usd = 0.f;
    if (gold_image_index >= 0) {
        if (coin_image_index < 0) {
            wait = effect_earning::spawn_GUI(earning_type::GOLD, preview_gold_obj.get(), icon_gold,
                                             gold_amount, reward_usd);
        } else {
            // Both currencies: the split's dollar parts size the two fly-ins (the whole value without one).
            coin_usd = reward_bundle ? reward_bundle->usd_soft : reward_usd;
            // For example, a split of 0.08 hard and 0.02 soft passes 0.08 with the gold and 0.02
            // with the coins. The split counts only when both pictures are set; a single currency
            // takes the whole reward_usd.
            const float gold_usd = reward_bundle ? reward_bundle->usd_hard : reward_usd;
            wait = effect_earning::spawn_GUI(earning_type::GOLD, preview_gold_obj.get(), icon_gold,
                                             gold_amount, gold_usd);
        }
    } else if (coin_image_index >= 0) {
        coin_usd = reward_usd;
    }
    if (coin_image_index >= 0)
        wait = std::max(wait, effect_earning::spawn_GUI(earning_type::COIN, preview_coin_obj.get(), icon_coin,
                                                        coin_amount, coin_usd));
    // Experience has no picture index, so its amount alone decides whether it flies.
    if (exp_amount > 0.f)
        wait = std::max(wait, effect_earning::spawn_GUI(earning_type::EXP, exp_icon.get(), icon_exp,
                                                        exp_amount, reward_usd));

    start_routine(close_after(wait));
}

engine::Routine receive_GUI_popup::close_after(float seconds) {
    // Both buttons disappear for the length of the wait, since the reward has been collected and
    // the popup is about to close.
    if (engine::Button* b = close_btn.get()) b->game_object()->set_active(false);
    if (engine::Button* b = ok_btn.get()) b->game_object()->set_active(false);
    co_await engine::wait_seconds(static_cast<double>(seconds));
    close();
}

void receive_GUI_popup::showAds() {
    if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewarded(VideoPurpose::DoubleDaily);
}

void receive_GUI_popup::onRewardedShown() {
    // Paying comes first, then the video button is hidden, and only then are the buttons arranged,
    // because the layout reads that button's active state. The signal goes out last, when the
    // receipt already shows the doubled amounts.
    x2Reward();
    if (engine::GameObject* daily = buttonsForDaily.get()) {
        if (daily->transform()->child_count() > 0)
            daily->transform()->get_child(0)->game_object()->set_active(false);
    }
    arrange_daily_buttons();
    daily_gift_doubled.emit();
}

void receive_GUI_popup::arrange_daily_buttons() {
    engine::GameObject* daily = buttonsForDaily.get();
    // Needs both children: the video button at 0 and the collect button at 1.
    if (!daily || daily->transform()->child_count() < 2) return;
    engine::GameObject* x2 = daily->transform()->get_child(0)->game_object();
    auto* collect = daily->transform()->get_child(1)->game_object()->get_component<engine::RectTransform>();
    if (!collect) return;
    // Beside the video button where the template put it; alone, in the middle.
    if (!collect_x_beside_) collect_x_beside_ = collect->anchored_position().x;
    // The template's x is remembered on the first call, before it can be overwritten with 0. With
    // a template x of 120, collect moves to 0 when the video button goes and returns to 120 for
    // the next gift. Its y is never changed.
    const engine::Vec2 p = collect->anchored_position();
    collect->set_anchored_position({x2->active_self() ? *collect_x_beside_ : 0.f, p.y});
}

void receive_GUI_popup::x2Reward() {
    // Pays before doubling the fields; the other order would pay twice the gift. With 5 gold, 200
    // coins and 2400 experience it adds 5 gold, 200 coins and 2400 / 24000 = 0.1 dollar, then
    // shows 10, 400 and 4800. A later collect_rewards flies these doubled amounts.
    engine::Log::info("onRewardedShown DoubleDaily");
    engine::Log::info("coin_amount_txt" + text_of(gold_amount_txt));
    engine::Log::info("exp_amount_txt" + text_of(exp_amount_txt));
    engine::Log::info("coin_amount" + engine::NumberFormat::general(gold_amount));
    engine::Log::info("exp_amount" + engine::NumberFormat::general(exp_amount));

    // The gift is paid once more, whatever it was made of: gold, coins and the dollars behind the
    // experience.
    economy_helper::add_hard(gold_amount);
    if (coin_amount > 0.0) economy_helper::add_soft(coin_amount);
    economy_helper::add_earned_usd(exp_amount / 24000.f);

    gold_amount *= 2.f;
    coin_amount *= 2.0;
    exp_amount *= 2.f;
    set_amount_text(gold_amount_txt, gold_amount);
    set_amount_text(coin_amount_txt, coin_amount);
    set_amount_text(exp_amount_txt, exp_amount);

    engine::Log::info("x2Exp: " + engine::NumberFormat::general(exp_amount / 24000.f));
}

void receive_GUI_popup::arrange_pictures() {
    // With both a gold and a coin pack shown, they stand side by side; alone, each is centred.
    const bool both = gold_image_index >= 0 && coin_image_index >= 0;
    // Moves every picture of the list, hidden ones too, and changes x only, so the height set in
    // the template is kept.
    auto place = [](const std::vector<engine::Ref<engine::GameObject>>& list, float x) {
        for (const auto& g : list) {
            if (!g) continue;
            if (auto* rt = g->get_component<engine::RectTransform>())
                rt->set_anchored_position({x, rt->anchored_position().y});
        }
    };
    place(list_gold_img, both ? -95.f : 0.f);
    place(list_coin_shop_img, both ? 95.f : 0.f);
}

void receive_GUI_popup::arrange_rows() {
    std::vector<engine::RectTransform*> rows;
    for (const auto* txt : {&gold_amount_txt, &coin_amount_txt, &exp_amount_txt}) {
        engine::GameObject* row = row_of(*txt);
        if (!row || !row->active_self()) continue;
        if (auto* rt = row->get_component<engine::RectTransform>()) rows.push_back(rt);
    }
    // Nothing to lay out; it also keeps the unsigned size() - 1 below from wrapping.
    if (rows.empty()) return;
    float total = 0.f;
    const float gap = 24.f;
    for (auto* rt : rows) total += rt->size().x;
    total += gap * static_cast<float>(rows.size() - 1);
    // x is the left edge of the next row, and each row is placed by its centre. Widths 100 and 60
    // with the gap of 24 make 184, so x starts at -92: the first centre is -42, the next edge 32
    // and the second centre 62.
    float x = -total / 2.f;
    for (auto* rt : rows) {
        const float w = rt->size().x;
        const engine::Vec2 p = rt->anchored_position();
        rt->set_anchored_position({x + w / 2.f, p.y});
        x += w + gap;
    }
}

}  // namespace game
