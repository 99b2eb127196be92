/*
 * Confirming the task opens the page through the controller, if there is one, and asks for the
 * reward either way.
 */
#include "game/flow/fb_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/social_reward.h"

namespace game {

void fb_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->like();
    social_reward::pay(sm, "fb");
}

}  // namespace game
