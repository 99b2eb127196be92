/*
 * Reads and writes unlock flags as preferences, while coins are read and spent through
 * economy_helper.
 */
#include "game/menu/menu_store.h"

#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"

namespace game {

bool menu_store::is_unlocked(const prefs::made_key<int>& key) { return prefs::get(key) == kUnlocked; }

void menu_store::unlock(const prefs::made_key<int>& key) { prefs::set(key, kUnlocked); }

void menu_store::show_coins(engine::Text* label) {
    if (label) label->set_text(engine::NumberFormat::general(economy_helper::get_soft()));
}

// Exactly enough is accepted: 100 coins pay a price of 100. Unlocking and refreshing the coin
// label are left to the caller.
bool menu_store::pay(int price) {
    const double coins = economy_helper::get_soft();
    if (coins < price) return false;
    economy_helper::spend_soft(price);
    return true;
}

}  // namespace game
