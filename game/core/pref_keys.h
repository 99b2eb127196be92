#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"

// Every key the game reads or writes in the preference store, with its stored type and the value a read
// gives while the key is absent. Players' saved progress lives under these texts, so each one must stay
// exactly as it is: a changed letter reads as a fresh store. Code reads and writes through these names
// (`prefs::get(prefs::selected_car)`, `prefs::set(prefs::level_stars(map), 3)`) and never spells a key.
namespace game::prefs {

// A stored value: its key text, and its default, whose type is the stored type (int, float, or text
// when it is `const char*`). Reading a key under another type than it was written with gives the default.
template <class T, class Name = const char*>
struct key {
    Name name;
    T def;
};

// A key whose text is made when it is used: a number or a title joined to a fixed text.
template <class T>
using made_key = key<T, std::string>;

// A family of keys: head, then a number (a map, a vehicle, a gift day), then tail.
template <class T>
struct numbered {
    const char* head;
    const char* tail;
    T def;
    made_key<T> operator()(int n) const { return {head + std::to_string(n) + tail, def}; }
};

// The key of `n` in `family`, made once instead of on every read: the race reads a few of them every
// frame. A deque keeps each made key where it is while more are added.
template <class T>
const made_key<T>& made_once(const numbered<T>& family, int n) {
    struct Made {
        const numbered<T>* family;
        int n;
        made_key<T> key;
    };
    static std::deque<Made> made;
    for (const Made& m : made)
        if (m.family == &family && m.n == n) return m.key;
    return made.emplace_back(Made{&family, n, family(n)}).key;
}

// A family of keys made from a name that content or the caller gives, then a fixed tail.
template <class T>
struct titled {
    const char* tail;
    T def;
    made_key<T> operator()(const std::string& title) const { return {title + tail, def}; }
};

template <class Name>
int get(const key<int, Name>& k) {
    return engine::Preferences::get_int(k.name, k.def);
}
// What `get` reads, kept until any store changes: for the few keys the race reads every frame, whose
// every read would look the text up again. `k` must stay where it is (a named key or a `made_once` one).
template <class Name>
int get_kept(const key<int, Name>& k) {
    struct Kept {
        const key<int, Name>* k;
        std::uint64_t at;
        int value;
    };
    static std::vector<Kept> kept;
    const std::uint64_t now = engine::Preferences::change_count();
    for (Kept& e : kept) {
        if (e.k != &k) continue;
        if (e.at != now) e = {&k, now, get(k)};
        return e.value;
    }
    return kept.emplace_back(Kept{&k, now, get(k)}).value;
}
template <class Name>
float get(const key<float, Name>& k) {
    return engine::Preferences::get_float(k.name, k.def);
}
template <class Name>
std::string get(const key<const char*, Name>& k) {
    return engine::Preferences::get_string(k.name, k.def);
}
template <class Name>
void set(const key<int, Name>& k, int v) {
    engine::Preferences::set_int(k.name, v);
}
template <class Name>
void set(const key<float, Name>& k, float v) {
    engine::Preferences::set_float(k.name, v);
}
template <class Name>
void set(const key<const char*, Name>& k, const std::string& v) {
    engine::Preferences::set_string(k.name, v);
}
template <class T, class Name>
bool has(const key<T, Name>& k) {
    return engine::Preferences::has_key(k.name);
}
template <class T, class Name>
void erase(const key<T, Name>& k) {
    engine::Preferences::delete_key(k.name);
}

// ---- wallet and player level ----
// Coins: a double kept as whole-number text.
inline constexpr key<const char*> soft_currency{"SOFT_CURRENCY_1144", "0"};
inline constexpr key<float> hard_currency{"HARD_CURRENCY_1155", 0.f};
// The lifetime earned dollar value, which alone decides the player level.
inline constexpr key<float> earned_usd{"TAG_USD_SPEND_11234", 0.f};
// Coins as older versions stored them; moved into soft_currency on the first read, then deleted.
inline constexpr key<int> legacy_coins{"Coins", 0};
// The level's gain factor the shop last showed, whole-number text.
inline constexpr key<const char*> last_view_gain{"last_view_gain_percent_179", "1"};
inline constexpr key<int> last_level_bonus{"last_level_bonus_815", 0};

// ---- language, sound, telemetry ----
inline constexpr key<const char*> language{"SETTING_LANGUAGE", "English"};
// The sound-effects switch, despite its name: 1 on, 0 off.
inline constexpr key<float> engine_volume{"EngineVolume", 0.f};
inline constexpr key<float> music_volume{"MusicVolume", 0.f};
// The A/B cohorts drawn once (only reported; the groups in force are fixed in code).
inline constexpr key<int> test1_cohort{"Test1Cohort", 0};
inline constexpr key<int> test2_cohort{"Test2Cohort", 0};
inline constexpr key<int> test3_cohort{"Test3Cohort", 0};

// ---- race ----
inline constexpr key<int> selected_level{"SelectedLevel", 0};
inline constexpr numbered<int> level_stars{"level_stars", "", 0};
inline constexpr key<int> count_play_finish{"count_play_finish PLAY", 0};
inline constexpr key<int> is_fist_time_win{"is_fist_time_win WIN", 0};
inline constexpr numbered<int> best_distance{"BestDistance", "", 0};
inline constexpr numbered<int> last_distance{"LastDistance", "", 0};
// Where a run leads once it is left: "Current" (replay) or "Home".
inline constexpr key<const char*> next_scene{"NextScene", ""};
// One recorded channel of a map's best run, as text samples.
inline made_key<const char*> ghost_channel(int map, int channel) {
    return {"Ghost_" + std::to_string(map) + "_" + std::to_string(channel), ""};
}
// The vehicle the map's best run was driven with.
inline constexpr numbered<int> ghost_skin{"Ghost_", "_Skin", 0};

// ---- game flow ----
inline constexpr key<int> NO2_amount{"NO2_amount_444", 3};
// The consent answer (written by the consent scene; non-zero once answered) and its choice.
inline constexpr key<int> result_gdpr{"result_gdpr", 0};
inline constexpr key<int> result_gdpr_sdk{"result_gdpr_sdk", -1};
inline constexpr key<int> tutorial_show{"tutorial show", 0};
inline constexpr key<int> is_first_bonus{"is_first_bonus aa", 0};
// 1 once the social task with this title is done.
inline constexpr titled<int> social_mark{"social_mark", 0};

// ---- garage ----
// Upgrade levels per vehicle index.
inline constexpr numbered<int> upgrade_engine{"Engine", "", 0};
inline constexpr numbered<int> upgrade_speed{"Speed", "", 0};
inline constexpr numbered<int> upgrade_suspension{"Suspension", "", 0};
inline constexpr numbered<int> upgrade_fuel{"Fuel", "", 0};
// 0 until the first race was started from the upgrade panel.
inline constexpr key<int> is_fist_time_play{"is_fist_time_play", 0};
// Unlock flags per vehicle index and per map number: the garage counts any non-zero value and writes 1,
// the car-template menus count and write only 3.
inline constexpr numbered<int> car_unlocked{"Car", "", 0};
inline constexpr numbered<int> level_unlocked{"Level", "", 0};
inline constexpr key<int> selected_car{"SelectedCar", 0};
inline constexpr key<int> last_show_index_vehicle{"last_show_index_vehicle", 1};
inline constexpr key<int> last_show_index_map{"last_show_index_map", 0};

// ---- the car-template menus (switches hold 3 on, 0 off) ----
inline constexpr key<int> car_id{"CarID", 0};
inline constexpr key<int> level_id{"LevelID", 0};
inline constexpr key<int> show_distance{"ShowDistance", 0};
inline constexpr key<int> coin_audio{"CoinAudio", 0};
inline constexpr key<int> resolution{"Resolution", 0};
inline constexpr key<int> quality{"Quality", 0};
inline constexpr key<int> assistance{"Assistance", 0};
// "True" once the menus wrote their first-run settings.
inline constexpr key<const char*> first_run{"FirstRun", ""};
inline constexpr key<int> loaded{"Loaded", 0};

// ---- rewards ----
inline constexpr key<const char*> daily_reward_data{"DAILY_REWARD_DATA", ""};
inline constexpr key<int> daily_reward_total_days{"daily_reward_total_days", 0};
// A gift day's amount (whole-number text) and whether it pays gold (1).
inline constexpr numbered<const char*> gift_day_data{"", "gift_day_data data", "0"};
inline constexpr numbered<int> gift_day_is_hard{"", "gift_day_data is_hard", 0};
// A boost timer's start time, the current culture's date-and-time text, under its timer name.
inline constexpr titled<const char*> timer_start{"Timer", ""};

// ---- ads, social page, server ----
inline constexpr key<int> video_purpose{"VideoPurpose", 0};
inline constexpr key<const char*> fb_user_id{"FB_USER_ID", ""};
inline constexpr key<int> device_id{"DEVICE_ID", 0};

}  // namespace game::prefs
