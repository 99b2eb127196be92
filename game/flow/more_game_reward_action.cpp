/*
 * Runs a confirmed task: the page opens on every confirm, while social_reward::pay limits the
 * payment.
 */
#include "game/flow/more_game_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/social_reward.h"

namespace game {

void more_game_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->more_game();
    social_reward::pay(sm, "more_game");
}

}  // namespace game
