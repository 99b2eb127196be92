// The rule of each badge kind: badge_sign's side that reads the screens it marks. It sits apart from the
// badge so that those screens can carry badges without a loop of includes.
#include "game/core/economy_helper.h"
#include "game/flow/game_controller.h"
#include "game/flow/map_data.h"
#include "game/flow/settings_GUI.h"
#include "game/flow/tab_manager.h"
#include "game/garage/UpgradeCar.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/vehicle_selector.h"
#include "game/race/GameManager.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/ui/badge_sign.h"

namespace game {

// Works the answer out afresh on each call and stores nothing. In most kinds the conditions that
// silence the badge return first, and the last line of the case decides.
bool badge_sign::is_needed(badge_type kind) {
    switch (kind) {
        case badge_type::ALL:
        case badge_type::VIDEO:
            return true;
        case badge_type::GIFT:
            return daily_reward_v2::is_available();
        case badge_type::SETTINGS:
        case badge_type::RATE:
            if (settings_GUI::rate_sm.get_is_done()) return false;
            // Four finished runs are not enough; the fifth brings the badge, until rate_sm is
            // done.
            return GameManager::count_play_finish() > 4;
        case badge_type::MAP:
            if (UpgradeCar::is_fist_time_play()) return false;
            if (!map_data::is_available_for_unlock()) return false;
            // MAP and MAP_ITEM share their conditions up to here; only the MAP badge also goes out
            // while the map tab is active.
            return !tab_manager::is_map_active();
        case badge_type::MAP_ITEM:
            if (UpgradeCar::is_fist_time_play()) return false;
            return map_data::is_available_for_unlock();
        case badge_type::GARAGE:
            if (UpgradeCar::is_fist_time_play()) return false;
            // Either reason is enough: the badge is dropped here only when there is neither a
            // vehicle to unlock nor an upgrade to buy.
            if (!garage_selector_GUI::is_available_for_unlock_all() &&
                !UpgradeCar::is_available_for_upgrade())
                return false;
            return !tab_manager::is_garage_active();
        case badge_type::GARAGE_UNLOCK:
            if (UpgradeCar::is_fist_time_play()) return false;
            // Asks about the selected vehicle alone, where GARAGE asks about all of them.
            return garage_selector_GUI::is_available_for_unlock(vehicle_selector::selected_vehicle());
        case badge_type::GARAGE_UPGRADE:
            if (UpgradeCar::is_fist_time_play()) return false;
            return UpgradeCar::is_available_for_upgrade();
        case badge_type::NO2:
            return game_controller::NO2_is_need_buy();
        case badge_type::EXP:
            // A true result silences the badge; otherwise it shows until the level tab is active.
            if (economy_helper::compare_last_view_gain()) return false;
            return !tab_manager::is_level_active();
        case badge_type::GARAGE_LEVEL_UPGRADE:
            // Unlike the other garage kinds, this one does not ask is_fist_time_play first.
            return UpgradeCar::is_available_for_upgrade_level();
    }
    return false;  // 4, 5 and anything above 14
}

}  // namespace game
