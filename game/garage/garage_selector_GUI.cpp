/*
 * Prices the garage's vehicles from the player level table and the coin rate, and draws each entry
 * as locked or unlocked from its stored flag. An entry knows its vehicle only through index_temp,
 * so the loops and lookups here write that field before they ask for a lock or a price. The static
 * questions about unlocking go to the list on the home screen's vehicle panel and answer false
 * when there is none.
 */
#include "game/garage/garage_selector_GUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/garage/home_panels.h"
#include "game/ui/badge_sign.h"

namespace game {

namespace {

void show(engine::GameObject* g, bool on) {
    if (g) g->set_active(on);
}

}  // namespace

bool garage_selector_GUI::is_unlocked(int index) { return prefs::get(prefs::car_unlocked(index)) != 0; }

double garage_selector_GUI::Item::price_coin() const {
    const auto& rows = economy_helper::level_table();
    // A row past the table (a garage longer than the level table) is priced from the last row.
    const int last = static_cast<int>(rows.size()) - 1;
    // Vehicle 5 asks for row 6; in a table of six rows last is 5, so row 5 prices it. The table
    // needs at least one row for the range to hold.
    const int row = std::clamp(level_required(), 0, last);
    const float coins = price_usd * economy_helper::SOFT_PER_USD_BASE;
    return rows[static_cast<size_t>(row)].gain_percent * static_cast<double>(coins);
}

bool garage_selector_GUI::Item::is_lock() const { return !is_unlocked(index_temp); }

bool garage_selector_GUI::Item::is_available_for_unlock() const {
    return is_lock() && price_coin() <= economy_helper::get_soft();
}

void garage_selector_GUI::LoadItemInfor() {
    float total_usd = 0;
    for (size_t i = 0; i < _item.size(); ++i) {
        Item& item = _item[i];
        // Must come before is_lock and price_coin, which both read it.
        item.index_temp = static_cast<int>(i);
        const bool unlocked = !item.is_lock();
        engine::Image* lock = item.lockMask.get();
        engine::GameObject* lock_obj = lock ? lock->game_object() : nullptr;
        engine::Text* price = item.mapPrice.get();
        show(lock_obj, !unlocked);
        show(price ? price->game_object() : nullptr, !unlocked);
        if (!unlocked) {
            if (price) price->set_text(helper::format_short_money(item.price_coin(), 1));
            engine::Transform* first = lock_obj && lock_obj->transform()->child_count() > 0
                                           ? lock_obj->transform()->get_child(0)
                                           : nullptr;
            if (first) {
                show(helper::get_child(first->game_object(), "unit_img"), true);
                show(helper::get_child(first->game_object(), "level_img"), false);
            }
        }
        // The two car pictures hang beside the lock, so an entry without a lock cover has neither
        // of them switched.
        engine::Transform* holder = lock_obj ? lock_obj->transform()->parent() : nullptr;
        if (holder) {
            show(helper::get_child(holder->game_object(), "car"), unlocked);
            show(helper::get_child(holder->game_object(), "car (1)"), !unlocked);
        }
        // Sums owned and locked vehicles alike; the total goes to the log line only.
        total_usd += item.price_usd;
    }
    helper::LOG_EDITOR(prefix + " COST: $" + engine::NumberFormat::general(total_usd));
}

void garage_selector_GUI::destroy_badge_sign(badge_sign* badge) {
    if (badge) engine::destroy(badge);
}

// Looks through the home screen's panel instead of Instance, which is whichever list woke last.
garage_selector_GUI* garage_selector_GUI::home_list() {
    home_panels* hm = home_panels::current();
    engine::GameObject* panel = hm ? hm->vehiclePanel.get() : nullptr;
    return panel ? panel->get_component<garage_selector_GUI>() : nullptr;
}

bool garage_selector_GUI::is_available_for_unlock(int index) {
    garage_selector_GUI* list = home_list();
    if (!list || index < 0 || index >= static_cast<int>(list->_item.size())) return false;
    Item& item = list->_item[static_cast<size_t>(index)];
    // Until LoadItemInfor has run, index_temp is 0 in each entry, and without this line the entry
    // would answer for vehicle 0.
    item.index_temp = index;
    return item.is_available_for_unlock();
}

bool garage_selector_GUI::is_available_for_unlock_all() {
    garage_selector_GUI* list = home_list();
    if (!list) return false;
    for (size_t i = 0; i < list->_item.size(); ++i) {
        Item& item = list->_item[i];
        item.index_temp = static_cast<int>(i);
        if (item.is_available_for_unlock()) return true;
    }
    return false;
}

}  // namespace game
