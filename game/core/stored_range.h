#pragma once
#include <string>

#include "game/core/pref_keys.h"

namespace game::prefs {

// The ranges the screens can show. A stored value beyond them comes only from a damaged or edited store.
struct shown_range {
    static constexpr double kCoins = 1e300;        // coins: high levels pay astronomical sums
    static constexpr float kGold = 999'999.f;      // gold, whole units in its counter
    static constexpr float kEarnedUsd = 1e6f;      // lifetime earned dollars (exp 2.4e10)
    static constexpr int kNitro = 99;              // boosts in stock
    static constexpr int kDistance = 99'999;       // metres, best and last
    static constexpr int kStars = 3;               // stars of one map
};

// A stored number as the screens may show it: beyond [lo, hi] it reads as the nearest end, and a value
// that is no number at all (NaN) as `reset`. The first such read of a key and value logs one warning;
// the store keeps what it holds until the game next writes the key.
double within(const std::string& key, double value, double lo, double hi, double reset);

template <class Name>
int get_within(const key<int, Name>& k, int lo, int hi) {
    return static_cast<int>(within(k.name, get(k), lo, hi, k.def));
}
// The same read through `get_kept`.
template <class Name>
int get_within_kept(const key<int, Name>& k, int lo, int hi) {
    return static_cast<int>(within(k.name, get_kept(k), lo, hi, k.def));
}
template <class Name>
float get_within(const key<float, Name>& k, float lo, float hi) {
    return static_cast<float>(within(k.name, static_cast<double>(get(k)), static_cast<double>(lo),
                                     static_cast<double>(hi), static_cast<double>(k.def)));
}

}  // namespace game::prefs
