/*
 * Hides the locks of owned items when the list starts, then answers a press either with a choice,
 * which stores the index and swaps the menus, or with a purchase, which pays before it unlocks.
 */
#include "game/menu/unlock_list.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/menu_store.h"

namespace game {

void unlock_list::start() {
    for (size_t k = 0; k < locks.size(); ++k)
        if (engine::GameObject* lock = locks[k].get();
            lock && menu_store::is_unlocked(item_key(static_cast<int>(k))))
            lock->set_active(false);
}

void unlock_list::choose(int k) {
    prefs::set(selected_, k);
    if (engine::GameObject* next = nextMenu.get()) next->set_active(true);
    if (engine::GameObject* current = currentMenu.get()) current->set_active(false);
}

void unlock_list::Select() {
    if (menu_store::is_unlocked(item_key(id))) choose(id);
}

void unlock_list::Buy(int k) {
    // Decided on k alone: an owned item is chosen, never charged again, and a locked one is never chosen.
    if (menu_store::is_unlocked(item_key(k))) {
        choose(k);
        return;
    }
    // Both vectors are indexed below, so the range is settled before any coins are taken: with
    // three prices and two locks, item 2 is refused.
    if (k < 0 || k >= static_cast<int>(priceList.size()) || k >= static_cast<int>(locks.size())) {
        engine::Log::warning(std::string(type_name()) + ": item " + std::to_string(k) +
                             " has no price or lock");
        return;
    }
    // A refused payment ends the purchase with nothing unlocked.
    if (!menu_store::pay(priceList[static_cast<size_t>(k)])) return;
    menu_store::unlock(item_key(k));
    if (engine::GameObject* lock = locks[static_cast<size_t>(k)].get()) lock->set_active(false);
    menu_store::show_coins(CoinsTXT.get());
}

}  // namespace game
