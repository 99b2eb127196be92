/*
 * Works out which gift of a four-step ladder is due and fills the popup's cells with it. Slot and
 * availability are not stored: they are derived on each call from the stored claim dates and
 * server_time. load gets the popup, refresh_items asks make_claim for the gift of each of the
 * first four cells, and the cell receives a closure that claims it. When a gift is doubled, the
 * signal connected in awake corrects today's record and fills the cells again.
 */
#include "game/rewards/daily_reward_v2.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/rewards/gift_claim_closure.h"
#include "game/rewards/gift_day_record.h"
#include "game/rewards/gift_item.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/root_popup.h"

namespace game {

void daily_reward_v2::awake() {
    take_instance();
    // A receipt opened over the gift popup shows the gift's own controls (doubling by video) instead
    // of the plain OK button.
    over_daily_gift_ = receive_GUI_popup::is_over_daily_gift.connect(
        [this] { return is_instance() && game_object()->active_in_hierarchy(); });
    // A doubled gift paid twice its amount: today's tile shows what was paid.
    gift_doubled_ = receive_GUI_popup::daily_gift_doubled.connect([this] {
        if (is_available()) return;  // nothing was claimed today
        // Once today's claim is stored, current_slot names the slot taken today and not the next
        // one, so this is the record of the gift just doubled.
        gift_day_record today(current_slot(), 0, false);
        today.load();
        today.amount *= 2;
        today.save();
        refresh_items();
    });
}

namespace {

constexpr int kSlots = 4;

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

}  // namespace

// ---- the ladder ----

std::string daily_reward_v2::get_today_string() { return server_time.to_dd_MM_yyyy(); }

std::vector<std::string> daily_reward_v2::get_claim_dates() {
    const std::string stored = prefs::get(prefs::daily_reward_data);
    std::vector<std::string> dates;
    // Without this return an empty text would give one empty date, and a player who never claimed
    // would start at slot 2.
    if (stored.empty()) return dates;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = stored.find('|', from);
        // The last piece has no bar after it, so npos takes the rest of the text and then ends the
        // loop: "A|B" gives A, then B.
        dates.push_back(stored.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return dates;
}

std::string daily_reward_v2::get_last_claim_date() {
    const std::vector<std::string> dates = get_claim_dates();
    return dates.empty() ? std::string() : dates.back();
}

bool daily_reward_v2::is_available() {
    const std::vector<std::string> dates = get_claim_dates();
    // The texts are compared for equality alone, so a gap of one day and a gap of a month look the
    // same and the ladder does not fall back.
    return dates.empty() || dates.back() != get_today_string();
}

int daily_reward_v2::current_slot() {
    // With two dates stored and today's gift open this gives 3; after the claim three dates are
    // stored and it still gives 3, until the day changes and it gives 4.
    const int count = static_cast<int>(std::min<std::size_t>(get_claim_dates().size(), kSlots));
    // With today's gift open the next slot is due (slot 4 repeats); otherwise the one taken today.
    return is_available() ? std::min(count + 1, kSlots) : std::max(count, 1);
}

int daily_reward_v2::total_days() { return prefs::get(prefs::daily_reward_total_days); }

// Call it once per claim, while is_available still holds: it does not check this itself, and a
// second call on the same day would store today twice and move the ladder on.
void daily_reward_v2::save_reward() {
    std::vector<std::string> dates = get_claim_dates();
    // Stored dates A, B, C, D become B, C, D and today. The list thus stays at four, which holds
    // the ladder at slot 4, while the total keeps growing.
    const std::size_t keep = std::min<std::size_t>(dates.size(), kSlots - 1);
    std::vector<std::string> next(dates.end() - static_cast<std::ptrdiff_t>(keep), dates.end());
    next.push_back(get_today_string());
    prefs::set(prefs::daily_reward_data, join(next, "|"));
    prefs::set(prefs::daily_reward_total_days, engine::math::saturating_add(total_days(), 1));
}

float daily_reward_v2::gift_usd(int slot) {
    switch (slot) {
        case 1:
            return economy_helper::DAILY_GIFT_USD_1;
        case 2:
            return economy_helper::DAILY_GIFT_USD_2;
        case 3:
            return economy_helper::DAILY_GIFT_USD_3;
        default:
            return economy_helper::DAILY_GIFT_USD_4;
    }
}

void daily_reward_v2::test() {
    helper::LOG_EDITOR("today " + get_today_string());
    helper::LOG_EDITOR(std::string("is available ") + (is_available() ? "True" : "False"));
    helper::LOG_EDITOR("store: " + join(get_claim_dates(), "|"));
}

// ---- the popup ----

void daily_reward_v2::load() {
    daily_reward_v2* popup = load_root_popup<daily_reward_v2>(kTemplatePath, "daily_reward_v2");
    if (!popup) return;
    // The popup object is reused, so its cells may still show an earlier day; they are filled
    // again before it is shown.
    popup->refresh_items();
    popup->show(true);
}

gift_claim_closure daily_reward_v2::make_claim(int i, bool available) {
    const int slot = i + 1;
    gift_claim_closure claim;
    claim.record = gift_day_record(slot, 0, false);
    // Loaded before the kind is chosen below, because slot 4 takes the opposite of the kind in
    // this record.
    claim.record.load();

    std::string number = std::to_string(slot);
    claim.info.day = slot;
    if (slot == kSlots) {
        const int total = total_days();
        if (total >= kSlots) {
            // The label must not jump when the gift is taken: with six claims and the gift open it
            // reads 7, and after the claim the total is 7 and nothing is added. Below four claims
            // the label stays at the slot number.
            claim.info.day = total + (available ? 1 : 0);
            number = std::to_string(claim.info.day);
        }
    }
    claim.info.label = helper::ToUpper(language_text::text_day()) + " " + number;

    // Slots 1 and 3 pay gold, slot 2 coins; slot 4 the other kind than it paid last time (gold first).
    claim.is_hard = slot == 2 ? false : slot == kSlots ? !claim.record.is_hard : true;
    const float usd = gift_usd(slot);
    claim.usd = usd;
    if (claim.is_hard) {
        claim.info.multiplier = HARD_MULTIPLIER;
        // If one gold were worth 0.10 dollars, a gift of 0.50 would be 5 gold, paid as 10.
        claim.amount = usd / economy_helper::get_usd_per_hard() * HARD_MULTIPLIER;
    } else {
        claim.info.multiplier = SOFT_MULTIPLIER;
        claim.amount = static_cast<double>(usd) * economy_helper::get_soft_per_usd() *
                       static_cast<double>(SOFT_MULTIPLIER);
    }
    return claim;
}

void daily_reward_v2::refresh_items() {
    const bool available = is_available();
    // From here on the slot is a cell index from 0. With two claims and the gift open, c is 2,
    // cells 0 and 1 are received and cell 2 can be claimed. After the claim c is still 2, cells 0
    // to 2 are received, and now is -1, which matches no cell.
    const int c = current_slot() - 1;
    const int last = available ? c - 1 : c;
    const int now = available ? c : -1;

    if (engine::GameObject* container = item_container.get()) {
        const int count = container->transform()->child_count();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* child = container->transform()->get_child(i)->game_object();
            auto* cell = child->get_component<gift_item>();
            if (!cell) cell = child->add_component<gift_item>();
            // A child past the fourth still gets its gift_item, but no data, since the ladder has
            // no slot for it.
            if (i >= kSlots) continue;

            const gift_claim_closure claim = make_claim(i, available);
            const bool received = i <= last;
            // Past cells, and every cell while today's gift is taken, show what their claim stored.
            const double shown = received || !available ? claim.record.amount : claim.amount;
            // The button's closure captures claim by value, because this local one ends with the
            // loop pass and the click comes later. The third argument marks the cell after the one
            // taken today.
            cell->set_data(
                received, i == now, !available && i == last + 1, claim.info.label,
                helper::format_short_money(shown, 1), [claim] { claim.claim(); },
                i == kSlots - 1 ? &claim.record : nullptr);
        }
    }
    // After slot 4 is taken, last + 1 is 4 and no cell carries the mark for the next gift, so the
    // popup's own countdown takes its place.
    if (engine::GameObject* t = tomorrow_txt.get()) t->set_active(!available && c == kSlots - 1);
}

}  // namespace game
