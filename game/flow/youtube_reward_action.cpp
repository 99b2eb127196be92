#include "game/flow/youtube_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/settings_GUI.h"

namespace game {

void youtube_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->youtube();
    settings_GUI::pay_social_reward(sm, "youtube");
}

}  // namespace game
