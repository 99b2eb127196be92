#include "game/core/economy_helper.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_range.h"

namespace game {

using engine::NumberFormat;

const exchange_offer economy_helper::EXCHANGE_OFFER_1{10.f, 0.f};
const exchange_offer economy_helper::EXCHANGE_OFFER_2{50.f, 0.05f};
const exchange_offer economy_helper::EXCHANGE_OFFER_3{250.f, 0.1f};
const float economy_helper::DAILY_GIFT_USD_1 = 1.f / economy_helper::HARD_PER_USD;
const float economy_helper::DAILY_GIFT_USD_2 = 1.f / economy_helper::HARD_PER_USD * 1.1f;
const float economy_helper::DAILY_GIFT_USD_3 = 1.f / economy_helper::HARD_PER_USD * 1.2f;
const float economy_helper::DAILY_GIFT_USD_4 = 1.f / economy_helper::HARD_PER_USD * 1.3f;
const std::string economy_helper::EARNED_USD_KEY = prefs::earned_usd.name;

namespace {

// Reads a double kept as whole-number text. A text that is not a number reads as the default; the stored
// text is left as it is until the next write, and each such text is reported once rather than on every read.
double read_whole_number(const prefs::key<const char*>& k, double default_value) {
    const std::string key = k.name;
    const std::string text = prefs::get(k);
    if (auto v = NumberFormat::parse_double(text)) return *v;
    static std::map<std::string, std::string> reported;
    auto it = reported.find(key);
    if (it == reported.end() || it->second != text) {
        reported[key] = text;
        engine::Log::warning("economy_helper: the text " + engine::Log::quoted(text) + " under " + key +
                             " is not a number; read as " + NumberFormat::general(default_value));
    }
    return default_value;
}

void write_whole_number(const prefs::key<const char*>& k, double value) {
    prefs::set(k, NumberFormat::whole(value));
}

std::vector<level_info> build_level_table() {
    helper::LOG_EDITOR("INIT LIST LEVEL DATA");
    std::vector<level_info> rows;
    rows.reserve(50);
    float total = 0.f;
    double exponent = 0.0;
    for (int i = 0; i < 50; ++i) {
        float request = 0.f;
        if (i == 1)
            request = 0.5f;
        else if (i >= 2)
            request = static_cast<float>(i - 1) * 0.1f + 0.5f;
        total += request;
        double gain = std::pow(10.0, exponent);
        if (i > 0 && i % 3 == 0) gain *= 2;
        rows.emplace_back(i, gain, request, total);
        exponent += 1.0;
    }
    return rows;
}

}  // namespace

// ---- balances ----

double economy_helper::get_soft() {
    migrate_legacy_coins();
    return prefs::within(prefs::soft_currency.name, read_whole_number(prefs::soft_currency, 0.0), 0.0,
                         prefs::shown_range::kCoins, 0.0);
}

void economy_helper::set_soft(double value) { write_whole_number(prefs::soft_currency, value); }

void economy_helper::migrate_legacy_coins() {
    if (!prefs::has(prefs::legacy_coins)) return;
    set_soft(prefs::get(prefs::legacy_coins));
    prefs::erase(prefs::legacy_coins);
}

float economy_helper::get_hard() {
    return prefs::get_within(prefs::hard_currency, 0.f, prefs::shown_range::kGold);
}
void economy_helper::set_hard(float value) { prefs::set(prefs::hard_currency, value); }
float economy_helper::get_earned_usd() {
    return prefs::get_within(prefs::earned_usd, 0.f, prefs::shown_range::kEarnedUsd);
}
void economy_helper::set_earned_usd(float value) { prefs::set(prefs::earned_usd, value); }

void economy_helper::add_earned_usd(float usd) {
    set_earned_usd(get_earned_usd() + usd);
    on_earned_usd_added.emit();
}

// ---- conversions ----

float economy_helper::get_exp() { return get_earned_usd() * 24000.f; }
float economy_helper::get_usd_per_exp() { return 1.f / 24000.f; }

double economy_helper::get_soft_per_usd() {
    return static_cast<double>(SOFT_PER_USD_BASE) * get_current_level().gain_percent;
}

float economy_helper::get_usd_per_hard() { return 1.f / HARD_PER_USD; }
int economy_helper::get_hard_per_usd_whole() { return static_cast<int>(std::floor(HARD_PER_USD)); }
double economy_helper::get_soft_per_hard_base() {
    return static_cast<double>(SOFT_PER_USD_BASE / HARD_PER_USD);
}

reward_split economy_helper::split_reward(float usd, float hard_share) {
    if (hard_share == 1.f) {
        const float per_hard = get_usd_per_hard();
        const float hard_amount = std::floor(usd / per_hard);
        const float usd_hard = hard_amount * per_hard;
        const float usd_soft = usd - usd_hard;
        const double soft_amount = static_cast<double>(usd_soft) * get_soft_per_usd();
        return {usd, usd_hard, usd_soft, hard_amount, soft_amount};
    }
    const float offered = usd * hard_share;
    const reward_split inner = split_reward(offered, 1.f);
    const float usd_soft = (usd - offered) + inner.usd_soft;
    return {usd, inner.usd_hard, usd_soft, inner.hard_amount,
            static_cast<double>(usd_soft) * get_soft_per_usd()};
}

// ---- player level table ----

const std::vector<level_info>& economy_helper::level_table() {
    static const std::vector<level_info> table = build_level_table();
    return table;
}

const level_info& economy_helper::get_current_level() {
    const auto& rows = level_table();
    const float e = get_earned_usd();
    if (e >= rows.back().usd_request_total) return rows.back();
    const level_info* kept = &rows.front();  // a negative earned value, which never happens, reads as row 0
    for (const level_info& row : rows) {
        if (row.usd_request_total > e) break;
        kept = &row;
    }
    return *kept;
}

const level_info& economy_helper::get_next_level() {
    const auto& rows = level_table();
    const float e = get_earned_usd();
    if (e >= rows.back().usd_request_total) return rows.back();
    for (const level_info& row : rows)
        if (row.usd_request_total > e) return row;
    return rows.back();
}

float economy_helper::get_usd_into_level() {
    return get_earned_usd() - get_current_level().usd_request_total;
}

// Past the last row the next row is the last row itself: the distance stays at 0 and the progress at 1
// instead of running below 0 and above 1.
float economy_helper::get_usd_to_next_level() {
    return std::max(0.f, get_next_level().usd_request - get_usd_into_level());
}

float economy_helper::get_level_progress() {
    return std::min(1.f, get_usd_into_level() / get_next_level().usd_request);
}

// ---- level markers ----

double economy_helper::get_last_view_gain() { return read_whole_number(prefs::last_view_gain, 1.0); }

void economy_helper::set_last_view_gain(double gain) { write_whole_number(prefs::last_view_gain, gain); }

bool economy_helper::compare_last_view_gain() {
    const double seen = get_last_view_gain();
    const double now = get_current_level().gain_percent;
    return seen == now || (std::isnan(seen) && std::isnan(now));
}

int economy_helper::get_pending_level_bonus() {
    const int last = get_last_level_bonus();
    const int current = get_current_level().level;
    if (last >= current) return 0;
    // Only levels that exist pay: a marker below 0 (which the game never writes) counts from level 0, so
    // a damaged store can neither overflow the count nor make it walk billions of levels.
    int sum = 0;
    for (int level = std::max(last + 1, 0); level <= current; ++level) sum += level / 10 + 1;
    return sum;
}

int economy_helper::get_last_level_bonus() { return prefs::get(prefs::last_level_bonus); }
void economy_helper::set_last_level_bonus(int level) { prefs::set(prefs::last_level_bonus, level); }

}  // namespace game
