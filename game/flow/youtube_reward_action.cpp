/*
 * Opens the channel through the game controller if there is one, then requests the "youtube"
 * payment either way.
 */
#include "game/flow/youtube_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/social_reward.h"

namespace game {

void youtube_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->youtube();
    social_reward::pay(sm, "youtube");
}

}  // namespace game
