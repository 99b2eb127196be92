/*
 * Pays a social task at most once, guarded by its done mark, and logs the confirm every time.
 */
#include "game/flow/social_reward.h"

#include <optional>

#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/flow/game_controller.h"
#include "game/ui/receive_GUI_popup.h"

namespace game {

void social_reward::pay(const social_action& task, const std::string& category) {
    if (!task.get_is_done()) {
        // Marked before any coins are added, so a repeated call finds the task done and skips the
        // payout.
        task.set_is_done(true);
        const double coins = task.get_reward_coins();
        economy_helper::add_soft(coins);
        receive_GUI_popup::load(game_controller::upper(task.title), 0.f, -1, coins, 0,
                                task.reward_usd * 24000.f, task.reward_usd, std::nullopt, true);
        economy_helper::add_earned_usd(task.reward_usd);
    }
    analytics_v3::log(category, "end", "");
}

}  // namespace game
