/*
 * Draws the map cards and handles choosing, opening and buying maps. LoadItemInfor numbers the
 * entries and redraws each card, whose button leads to ChooseItem. From there an open map is
 * selected, an available one goes to unlock_map, and any other goes through a question to
 * pay_unlock, which ends in unlock_map as well once the gold is spent. The lock state lives in the
 * preferences, so it has to be written before the cards are redrawn.
 * FacebookController::userGroup2 decides whether the player level (0) or the collected stars open
 * a map.
 */
#include "game/flow/map_data.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/FacebookController.h"
#include "game/core/analytics_v3.h"
#include "game/core/back_target.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/core/shown_distance.h"
#include "game/core/stored_range.h"
#include "game/flow/HomeManager.h"
#include "game/flow/game_controller.h"
#include "game/flow/map_selector.h"
#include "game/flow/ui_helper.h"
#include "game/garage/vehicle_choice.h"
#include "game/race/GameManager.h"
#include "game/ui/badge_sign.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"

namespace game {

namespace {

void show(const engine::Component* c, bool on) {
    if (c) c->game_object()->set_active(on);
}
void show(engine::GameObject* g, bool on) {
    if (g) g->set_active(on);
}

// Stars still missing to open map i under the stars rule.
int stars_missing(int i) {
    // Map 3 needs 6 stars, so 4 collected leave 2 missing. The result turns negative once more
    // stars are collected than needed. Callers check in_stars_table first, because the index is
    // not tested here.
    return map_data::starsForUnlockMaps[static_cast<size_t>(i)] - map_data::collectedStars();
}

bool in_stars_table(int i) { return i >= 0 && i < map_data::kMaxMaps; }

}  // namespace

// ---- one entry ----

bool map_data_item::is_lock() const { return prefs::get(prefs::level_unlocked(level_index)) == 0; }

// False for a map that is already open, so "available" means a free unlock is waiting. Under the
// level rule map 3 becomes available at player level 3; under the stars rule map 4 needs 10 stars.
bool map_data_item::is_available_for_play() const {
    if (!is_lock()) return false;
    if (FacebookController::userGroup2 == 0) return economy_helper::get_current_level().level >= level_index;
    // A map beyond the stars table has no number of stars that opens it.
    if (!in_stars_table(level_index)) return false;
    return level_index == 0 ||
           map_data::collectedStars() >= map_data::starsForUnlockMaps[static_cast<size_t>(level_index)];
}

void map_data_item::refresh_view(map_data& owner) const {
    map_item_GUI* v = view.get();
    if (!v) return;
    const int i = level_index;
    const bool locked = is_lock();
    // The two flags give three card states: open shows stars and any best distance, locked but
    // available shows the new label on the dark cover, and locked otherwise adds the lock icon and
    // the level or stars needed.
    const bool available = is_available_for_play();
    const std::string title = helper::ToUpper(name);
    v->game_object()->set_name("map_item: " + title);
    if (engine::Text* t = v->title_txt.get()) t->set_text(title);

    engine::Text* cost = v->cost_txt.get();
    show(cost, locked && !available && FacebookController::userGroup2 == 0);
    if (cost) cost->set_text("LEVEL " + std::to_string(i));

    if (engine::Text* s = v->stars_txt.get()) {
        if (engine::Transform* panel = s->transform()->parent())
            panel->game_object()->set_active(locked && !available && FacebookController::userGroup2 == 1);
        // Written even while the panel is hidden, so a zero or negative count is not seen on a map
        // that is open or available.
        s->set_text(in_stars_table(i) ? std::to_string(stars_missing(i)) : "");
    }

    engine::Text* best = v->best_score_txt.get();
    const int best_distance = prefs::get_within(prefs::best_distance(i), 0, prefs::shown_range::kDistance);
    if (best) best->set_text(shown_distance::text(best_distance));
    if (engine::Image* img = v->thumbnail_img.get()) img->set_sprite(thumbnail);
    if (stars_3* st = v->stars.get()) st->set_stars(GameManager::get_level_stars(i));

    engine::GameObject* dark = v->dark_img.get();
    show(dark, locked);
    show(v->lock_icon.get(), locked && !available);
    show(v->new_txt.get(), available);
    show(best, !locked && best_distance > 0);  // no BEST row before a best exists
    show(v->stars.get(), !locked);

    if (engine::Button* b = v->btn()) {
        b->on_click().remove_all_listeners();
        // The handler keeps the index and a Ref to the list rather than a pointer to this entry,
        // which would dangle if the vector moved its elements.
        engine::Ref<map_data> self(&owner);
        b->on_click().add_listener([self, i] {
            if (map_data* m = self.get()) m->ChooseItem(i);
        });
    }

    if (!dark) return;
    badge_sign* badge = dark->get_component<badge_sign>();
    // Only the first available map carries the badge. The other branch removes it from a card that
    // had it, so the badge moves on when that map is opened.
    if (available && i == map_data::first_available_for_unlock()) {
        if (!badge) dark->add_component<badge_sign>()->type = badge_type::MAP_ITEM;
    } else if (badge) {
        map_data::destroy_badge_sign(badge);
    }
}

// ---- the list ----

void map_data::LoadItemInfor() {
    for (size_t k = 0; k < list_data.size(); ++k) {
        // Numbered before drawing, because the lock, the stars and the best distance are all
        // looked up by level_index.
        list_data[k].level_index = static_cast<int>(k);
        list_data[k].refresh_view(*this);
    }
}

void map_data::ChooseItem(int index) {
    analytics_v3::log("map", "select", std::to_string(index));
    // Checked before the list is accessed; a bad index is logged and changes nothing.
    if (index < 0 || static_cast<size_t>(index) >= list_data.size()) {
        engine::Log::warning("map_data.ChooseItem: there is no map " + std::to_string(index));
        return;
    }
    const map_data_item& item = list_data[static_cast<size_t>(index)];
    if (!item.is_lock()) {
        GameManager::set_selected_level(index);
        map_selector::set_last_show_index(index);
        if (HomeManager* hm = HomeManager::_homeManager.get()) {
            vehicle_choice::open_on_owned_vehicle();
            hm->OpenVehiclePanel();
        }
        if (ui_helper* ui = ui_helper::Instance()) ui->show_back_btn(back_target::MAP);
        return;
    }
    if (item.is_available_for_play()) {
        unlock_map(index);
        return;
    }
    std::string message = "LEVEL {0}";
    // Under the level rule map 4 gives "LEVEL 4". Under the stars rule it needs 10, so 7 collected
    // stars give "3"; a map beyond the table gives an empty text.
    if (FacebookController::userGroup2 != 0)
        message = in_stars_table(index) ? std::to_string(stars_missing(index)) : "";
    else
        message.replace(message.find("{0}"), 3, std::to_string(index));
    game_controller* gc = game_controller::instance();
    if (!gc) return;
    engine::Ref<map_data> self(this);
    // The answer comes through a callback, so the list is held by a Ref and tested again before
    // paying.
    gc->show_ask_popup(message, economy_helper::get_hard_per_usd_whole(), item.thumbnail, [self, index] {
        if (map_data* m = self.get()) m->pay_unlock(index);
    });
}

void map_data::unlock_map(int index) {
    // Stored before LoadItemInfor, so the redraw shows the map as open and can pass the badge to
    // the next available one.
    prefs::set(prefs::level_unlocked(index), 1);
    GameManager::set_selected_level(index);
    map_selector::set_last_show_index(index);
    LoadItemInfor();
    if (HomeManager* hm = HomeManager::_homeManager.get()) {
        vehicle_choice::open_on_owned_vehicle();
        hm->OpenVehiclePanel();
    }
    social_share_GUI::load(true, true);
}

void map_data::pay_unlock(int index) {
    // Price and balance are read again here rather than taken from the question, as the balance
    // may have changed while it was open. Gold equal to the price is enough.
    const int price = economy_helper::get_hard_per_usd_whole();
    if (economy_helper::get_hard() < static_cast<float>(price)) {
        // The gold is short, so the shop opens on its gold tab.
        if (HomeManager* hm = HomeManager::_homeManager.get()) hm->OpenShop(prefix, back_target::MAP, true);
        return;
    }
    // Spending comes first, and the short-gold branch has already returned, so the map is not
    // opened without payment. The shop text receives the change: a price of 12 is passed as -12 in
    // the gold position.
    economy_helper::spend_hard(static_cast<float>(price));
    if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(-price, 0, 0);
    unlock_map(index);
    analytics_v3::log("map", "unlock", std::to_string(index));
    FacebookController::sendEvent(
        "GoldSpend", {{"Category", "Map"}, {"Item", "Map" + std::to_string(index)}, {"Count", price}});
}

void map_data::destroy_badge_sign(badge_sign* badge) {
    if (badge) engine::destroy(badge);
}

// ---- queries ----

int map_data::collectedStars() { return map_stars::collected(); }

// Uses the list on HomeManager's map panel, not Instance. A missing manager, panel or list gives
// -1, the same answer as no available map.
int map_data::first_available_for_unlock() {
    HomeManager* hm = HomeManager::Instance();
    engine::GameObject* panel = hm ? hm->mapPanel.get() : nullptr;
    map_data* maps = panel ? panel->get_component<map_data>() : nullptr;
    if (!maps) return -1;
    for (size_t k = 0; k < maps->list_data.size(); ++k)
        if (maps->list_data[k].is_available_for_play()) return static_cast<int>(k);
    return -1;
}

// Asks the registered instance instead of the panel, and answers false when there is none.
bool map_data::is_available_for_unlock2() {
    map_data* maps = Instance.get();
    if (!maps) return false;
    return std::any_of(maps->list_data.begin(), maps->list_data.end(), [](const map_data_item& item) {
        return item.is_lock() && item.is_available_for_play();
    });
}

}  // namespace game
