#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Preferences.h"
#include "engine/core/Ref.h"

namespace game {

// The vehicle list of the garage, beside the vehicle carousel. Only its entry points, the entries' lock
// and the pricing row of a vehicle are here so far.
class garage_selector_GUI : public engine::Component {
    ENGINE_COMPONENT(garage_selector_GUI)
public:
    // One vehicle of the list; its index is its position in _item.
    struct Item {
        int index_temp = 0;
        // "Car" and the index holds 0 (or nothing).
        bool is_lock() const {
            return engine::Preferences::get_int("Car" + std::to_string(index_temp), 0) == 0;
        }
    };

    static inline engine::Ref<garage_selector_GUI> Instance;

    // One entry per vehicle, in vehicle order (content).
    std::vector<Item> _item;

    void awake() override { Instance = this; }
    // Redraws every entry (the entries come with the list).
    void LoadItemInfor() {}

    // The row of the player level table that prices vehicle `index` and its upgrades: the index, skipping
    // row 5 (index + 1 from index 5 on).
    static int get_vehicle_level_required(int index) { return index > 4 ? index + 1 : index; }

    // The vehicle at `index` is locked and affordable (the list decides; it has no entries yet).
    static bool is_available_for_unlock(int /*index*/) { return false; }
    // Some vehicle of the list is locked and affordable.
    static bool is_available_for_unlock_all() { return false; }
};

}  // namespace game
