#include "game/flow/more_game_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/settings_GUI.h"

namespace game {

void more_game_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->more_game();
    settings_GUI::pay_social_reward(sm, "more_game");
}

}  // namespace game
