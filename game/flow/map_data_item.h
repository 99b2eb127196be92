#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "game/flow/map_item_GUI.h"

namespace game {

class map_data;

// One map of the map panel's list: its index in the list, its name and picture, and the card that shows
// it. Whether it is open comes from the store ("Level" followed by the index).
struct map_data_item {
    int level_index = 0;
    std::string name;
    std::shared_ptr<engine::ImageData> thumbnail;
    engine::Ref<map_item_GUI> view;

    // The player level that opens the map.
    int level_required() const { return level_index; }
    // "Level" followed by the index is 0 or missing.
    bool is_lock() const;
    // Locked, and open to the player now: by player level, or by the stars collected when the stars
    // rule is in force.
    bool is_available_for_play() const;

    // Draws the card from the map's state; its button then chooses this map through `owner`.
    void refresh_view(map_data& owner) const;
};

}  // namespace game
