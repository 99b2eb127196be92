/*
 * Checks, for a table of preference keys, the text each is stored under, the value a read gives
 * when nothing is stored, and the type a write leaves behind. Each row's key goes through a probe
 * that clears the store, reads, writes once, looks up the raw entry by name and clears again. The
 * rows therefore share the engine's store but not their data, and their order does not matter. All
 * probes run while the table is being built; the loop at the end only compares the recorded
 * results with literals.
 */
#include "game/core/pref_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;
using Value = engine::Preferences::Value;

// What a key does against an empty store: its text, what a read gives, and the type a write stores.
struct Probe {
    std::string name;
    // Held as a variant, so int, float and text results fit one table and the alternative is kept
    // along with the value.
    Value read_when_absent;
    // Index of the variant alternative found in the store after a write; variant_npos until that
    // write has been looked up.
    std::size_t written_type;
};

template <class T, class Name>
Probe probe(engine::Engine& eng, const prefs::key<T, Name>& k) {
    // Without this an entry left by earlier code could be read in place of the default.
    engine::Preferences::delete_all();
    // The read has to come before the write below, or it would return the written value. The name
    // is copied into a string because keys such as level_stars(0) are temporaries, while the probe
    // stays in the table.
    Probe p{std::string(k.name), Value{prefs::get(k)}, std::variant_npos};
    // The branch follows the key's own T; a type other than int or float takes the text write.
    // Only the type of what is written gets checked, so 7, 0.5 and "7" are arbitrary.
    if constexpr (std::is_same_v<T, int>)
        prefs::set(k, 7);
    else if constexpr (std::is_same_v<T, float>)
        prefs::set(k, 0.5f);
    else
        prefs::set(k, "7");
    // Looks at the raw entry instead of reading through the key, so the stored type is seen
    // without the key's own conversion. For level_stars(12) this finds the int 7 under
    // "level_stars12".
    p.written_type = eng.preferences().values().at(p.name).index();
    engine::Preferences::delete_all();
    return p;
}

struct Case {
    Probe probe;
    const char* text;
    // Variants compare equal only when both alternative and value match, so Value{0} does not pass
    // for a float key whose default is 0.
    Value def;  // also names the stored type
};

// Builds the string explicitly, so the variant's alternative does not depend on how a const char*
// would convert.
Value text(const char* s) { return Value{std::string(s)}; }

class PrefKeys : public testsupport::EngineFixture {};

// Saved progress lives under these exact texts and types: a changed letter or type would read every
// player's store as empty.
TEST_F(PrefKeys, EachKeyKeepsItsStoredTextTypeAndDefault) {
    engine::Engine& e = *eng;
    const Case cases[] = {
        {probe(e, prefs::soft_currency), "SOFT_CURRENCY_1144", text("0")},
        {probe(e, prefs::hard_currency), "HARD_CURRENCY_1155", Value{0.f}},
        {probe(e, prefs::earned_usd), "TAG_USD_SPEND_11234", Value{0.f}},
        {probe(e, prefs::legacy_coins), "Coins", Value{0}},
        {probe(e, prefs::last_view_gain), "last_view_gain_percent_179", text("1")},
        {probe(e, prefs::last_level_bonus), "last_level_bonus_815", Value{0}},
        {probe(e, prefs::language), "SETTING_LANGUAGE", text("English")},
        {probe(e, prefs::engine_volume), "EngineVolume", Value{0.f}},
        {probe(e, prefs::music_volume), "MusicVolume", Value{0.f}},
        {probe(e, prefs::test1_cohort), "Test1Cohort", Value{0}},
        {probe(e, prefs::test2_cohort), "Test2Cohort", Value{0}},
        {probe(e, prefs::test3_cohort), "Test3Cohort", Value{0}},
        {probe(e, prefs::selected_level), "SelectedLevel", Value{0}},
        {probe(e, prefs::level_stars(0)), "level_stars0", Value{0}},
        {probe(e, prefs::level_stars(12)), "level_stars12", Value{0}},
        {probe(e, prefs::count_play_finish), "count_play_finish PLAY", Value{0}},
        {probe(e, prefs::is_fist_time_win), "is_fist_time_win WIN", Value{0}},
        {probe(e, prefs::best_distance(3)), "BestDistance3", Value{0}},
        {probe(e, prefs::last_distance(3)), "LastDistance3", Value{0}},
        {probe(e, prefs::next_scene), "NextScene", text("")},
        {probe(e, prefs::ghost_channel(2, 0)), "Ghost_2_0", text("")},
        {probe(e, prefs::ghost_channel(10, 11)), "Ghost_10_11", text("")},
        {probe(e, prefs::ghost_skin(2)), "Ghost_2_Skin", Value{0}},
        {probe(e, prefs::NO2_amount), "NO2_amount_444", Value{3}},
        {probe(e, prefs::result_gdpr), "result_gdpr", Value{0}},
        {probe(e, prefs::result_gdpr_sdk), "result_gdpr_sdk", Value{-1}},
        {probe(e, prefs::tutorial_show), "tutorial show", Value{0}},
        {probe(e, prefs::is_first_bonus), "is_first_bonus aa", Value{0}},
        {probe(e, prefs::social_mark("Like us")), "Like ussocial_mark", Value{0}},
        {probe(e, prefs::upgrade_engine(4)), "Engine4", Value{0}},
        {probe(e, prefs::upgrade_speed(4)), "Speed4", Value{0}},
        {probe(e, prefs::upgrade_suspension(4)), "Suspension4", Value{0}},
        {probe(e, prefs::upgrade_fuel(4)), "Fuel4", Value{0}},
        {probe(e, prefs::is_fist_time_play), "is_fist_time_play", Value{0}},
        {probe(e, prefs::car_unlocked(0)), "Car0", Value{0}},
        {probe(e, prefs::level_unlocked(11)), "Level11", Value{0}},
        {probe(e, prefs::selected_car), "SelectedCar", Value{0}},
        {probe(e, prefs::last_show_index_vehicle), "last_show_index_vehicle", Value{1}},
        {probe(e, prefs::last_show_index_map), "last_show_index_map", Value{0}},
        {probe(e, prefs::car_id), "CarID", Value{0}},
        {probe(e, prefs::level_id), "LevelID", Value{0}},
        {probe(e, prefs::show_distance), "ShowDistance", Value{0}},
        {probe(e, prefs::coin_audio), "CoinAudio", Value{0}},
        {probe(e, prefs::resolution), "Resolution", Value{0}},
        {probe(e, prefs::quality), "Quality", Value{0}},
        {probe(e, prefs::assistance), "Assistance", Value{0}},
        {probe(e, prefs::first_run), "FirstRun", text("")},
        {probe(e, prefs::loaded), "Loaded", Value{0}},
        {probe(e, prefs::daily_reward_data), "DAILY_REWARD_DATA", text("")},
        {probe(e, prefs::daily_reward_total_days), "daily_reward_total_days", Value{0}},
        {probe(e, prefs::gift_day_data(5)), "5gift_day_data data", text("0")},
        {probe(e, prefs::gift_day_is_hard(5)), "5gift_day_data is_hard", Value{0}},
        {probe(e, prefs::timer_start("x2ExpAds")), "x2ExpAdsTimer", text("")},
        {probe(e, prefs::video_purpose), "VideoPurpose", Value{0}},
        {probe(e, prefs::fb_user_id), "FB_USER_ID", text("")},
        {probe(e, prefs::device_id), "DEVICE_ID", Value{0}},
    };
    for (const Case& c : cases) {
        // All rows fail on the same lines below, so the trace tells which key it was.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.probe.name, c.text);
        EXPECT_EQ(c.probe.read_when_absent, c.def);
        EXPECT_EQ(c.probe.written_type, c.def.index());
    }
}

}  // namespace
