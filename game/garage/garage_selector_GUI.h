#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/has_instance.h"
#include "game/core/pref_keys.h"

namespace game {

class badge_sign;

// The vehicle list of the garage, on the vehicle panel beside the carousel: one entry per vehicle with
// its unlock flag ("Car" and the vehicle index), its coin price and the drawing of its lock.
class garage_selector_GUI : public engine::Component, public has_instance<garage_selector_GUI> {
    ENGINE_COMPONENT(garage_selector_GUI)
public:
    // One vehicle of the list. The pictures and the dollar price come with the content; the list writes
    // `index_temp` before it asks an entry anything.
    struct Item {
        // Not written by the list.
        engine::Ref<engine::Text> bestScore;
        // The price shown on a locked vehicle.
        engine::Ref<engine::Text> mapPrice;
        // The lock cover. Its first child holds "unit_img" and "level_img"; its parent holds "car" (shown
        // while unlocked) and "car (1)" (shown while locked).
        engine::Ref<engine::Image> lockMask;
        // The vehicle's tyre, which the upgrade panel shows.
        engine::Ref<engine::Image> tired;
        // The price in dollars.
        float price_usd = 0;
        // The entry's own index in the list.
        int index_temp = 0;

        // The row of the player level table that prices this vehicle and its upgrades.
        int level_required() const { return get_vehicle_level_required(index_temp); }
        // gain_percent of that row x (price_usd x coins per dollar), the inner product in single precision.
        double price_coin() const;
        // "Car" and the index holds 0 (or nothing).
        bool is_lock() const;
        // Locked, and the coins reach the price.
        bool is_available_for_unlock() const;
    };

    // First part of the unlock keys.
    static inline const std::string prefix = prefs::car_unlocked.head;
    // The list that woke last.
    using has_instance::Instance;

    // One entry per vehicle, in vehicle order (content).
    std::vector<Item> _item;

    void awake() override { take_instance(); }
    void start() override { LoadItemInfor(); }

    // Redraws every entry: a locked one shows its lock, its price and the dark picture, an unlocked one
    // the painted picture alone.
    void LoadItemInfor();

    // The entry `index` of the vehicle list on the home screen can be unlocked now (false when there is
    // no such list or entry).
    static bool is_available_for_unlock(int index);
    // Some entry of that list can be unlocked now.
    static bool is_available_for_unlock_all();
    // The level table row of vehicle `index`: index + 1 above 4, else the index (0, 1, 2, 3, 4, 6, 7 ...).
    static int get_vehicle_level_required(int index) { return index > 4 ? index + 1 : index; }
    // Removes a badge from the list's controls.
    void destroy_badge_sign(badge_sign* badge);
    // Whether vehicle `index` is unlocked ("Car" and the index holds anything but 0).
    static bool is_unlocked(int index);

private:
    // The list on the home screen's vehicle panel, if any.
    static garage_selector_GUI* home_list();
};

}  // namespace game
