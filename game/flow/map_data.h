#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/core/map_stars.h"
#include "game/core/pref_keys.h"
#include "game/flow/map_data_item.h"
#include "game/flow/map_panel.h"

namespace game {

class badge_sign;

// The map panel's list of maps and their unlocking. A locked map opens for free once the player may play
// it (by player level, or by stars collected under the stars rule); any other locked map can be bought
// for gold after a question. Choosing an open map selects it for the next run and moves on to the
// vehicles.
class map_data : public engine::Component, public has_instance<map_data>, public map_panel {
    ENGINE_COMPONENT(map_data)
public:
    // The list holds at most this many maps; the stars table and the star total cover exactly these.
    static constexpr int kMaxMaps = map_stars::kMaps;
    // Stars needed to open each map under the stars rule.
    static constexpr std::array<int, kMaxMaps> starsForUnlockMaps{0,  2,  4,  6,  10, 12, 14, 16,
                                                                  18, 23, 25, 27, 29, 31, 37};
    // First part of the unlock keys; also the source the shop is opened with when gold is short.
    static inline const std::string prefix = prefs::level_unlocked.head;

    using has_instance::Instance;

    // The maps in map order (content); LoadItemInfor numbers them by position.
    std::vector<map_data_item> list_data;

    void awake() override { take_instance(); }
    void start() override { LoadItemInfor(); }

    // Numbers every entry by its position and redraws its card.
    void LoadItemInfor() override;
    // A card's button: an open map is chosen, a map that may be opened now opens for free, any other asks
    // whether to buy it for gold.
    void ChooseItem(int index);
    // Removes a badge from a card.
    static void destroy_badge_sign(badge_sign* badge);

    // Stars collected over maps 0 to 14, each counted as 0 to 3 (map_stars::collected).
    static int collectedStars();
    // The first map of the home screen's map panel that may be opened now, or -1.
    static int first_available_for_unlock();
    static bool is_available_for_unlock() { return first_available_for_unlock() != -1; }
    // Some map of the last woken list is locked and may be opened now.
    static bool is_available_for_unlock2();

private:
    // Opens map `index` for free: stored, selected, every card redrawn, then the vehicles and the share
    // popup of a new map.
    void unlock_map(int index);
    // The question's confirmation for map `index`: 12 gold, or the shop when the gold does not reach.
    void pay_unlock(int index);
};

}  // namespace game
