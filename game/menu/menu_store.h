#pragma once
#include <string>

#include "game/core/pref_keys.h"

namespace engine {
class Text;
}

namespace game {

// The store conventions of the car-template menus: an item counts as unlocked only when its key holds 3,
// and switches store 3 for on and 0 for off.
struct menu_store {
    static constexpr int kUnlocked = 3;
    static constexpr int kOn = 3;
    static constexpr int kOff = 0;

    // An item's unlock flag ("Car" or "Level" followed by the index).
    static bool is_unlocked(const prefs::made_key<int>& key);
    static void unlock(const prefs::made_key<int>& key);
    // Shows the wallet's coins on a label, as the default text of a double (nothing without a label).
    static void show_coins(engine::Text* label);
    // Takes `price` coins when the wallet holds at least that much; false (and nothing taken) otherwise.
    static bool pay(int price);
};

}  // namespace game
