#pragma once
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/core/has_instance.h"
#include "game/core/pref_keys.h"
#include "game/ui/popup_core.h"

namespace engine {
class GameObject;
}

namespace game {

struct gift_claim_closure;

// The daily gift ladder and its popup. One gift a calendar day: slot 1 gold, slot 2 coins, slot 3 gold,
// then slot 4 for ever, gold and coins in turn. A missed day costs nothing. "Today" is the time the home
// screen set when it last started; the claim dates are compared with it as "dd_MM_yyyy" texts.
class daily_reward_v2 : public popup_core, public has_instance<daily_reward_v2> {
    ENGINE_COMPONENT(daily_reward_v2)
public:
    static constexpr const char* kTemplatePath = "popup/gift_GUI";
    // The dates of the last claims, oldest first, joined by "|" (four at most).
    static constexpr const char* DATA_KEY = prefs::daily_reward_data.name;
    // Claims made so far, never capped.
    static constexpr const char* TOTAL_DAYS_KEY = prefs::daily_reward_total_days.name;
    // A gold gift is paid twice its worth, a coin gift five times.
    static constexpr float HARD_MULTIPLIER = 2.f;
    static constexpr float SOFT_MULTIPLIER = 5.f;

    using has_instance::Instance;
    // The time the gift ladder counts from; the zero date (01_01_0001) until the home screen sets it.
    static inline engine::DateTime server_time;

    // ---- template ----
    // The first four children are the cells.
    engine::Ref<engine::GameObject> item_container;
    // The popup's own countdown, shown once the fourth slot is taken today.
    engine::Ref<engine::GameObject> tomorrow_txt;

    void awake() override;

    static void set_server_time(const engine::DateTime& t) { server_time = t; }
    // Opens the gift popup under the popup root (the same copy every time) with its cells filled in.
    static void load();

    // A gift may be claimed today: today's text differs from the last claim date (or nothing was claimed).
    static bool is_available();
    static bool is_rewarded() { return !is_available(); }
    // The current slot, 1 to 4: the one to claim today, or the one claimed today.
    static int current_slot();
    static bool is_day_2() { return current_slot() == 2; }
    static bool is_day_3() { return current_slot() == 3; }
    static bool is_day_4_plus() { return current_slot() == 4; }

    static int total_days();
    // Records today's claim: the last three stored dates and today's, and one more claim in the total.
    static void save_reward();
    static std::vector<std::string> get_claim_dates();
    static std::string get_last_claim_date();
    static std::string get_today_string();
    // The dollar value of slot n's gift (1 to 4).
    static float gift_usd(int slot);

    // Fills the cells: which are received, which can be claimed, labels, amounts and claim buttons.
    void refresh_items();
    // Today, availability and the stored dates, to the editor-only log.
    static void test();

private:
    engine::Connection over_daily_gift_;
    engine::Connection gift_doubled_;
    // The gift of cell i (0 to 3) as its claim button would pay it today.
    static gift_claim_closure make_claim(int i, bool available);
};

}  // namespace game
