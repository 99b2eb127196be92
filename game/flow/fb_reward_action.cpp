#include "game/flow/fb_reward_action.h"

#include "game/flow/game_controller.h"
#include "game/flow/settings_GUI.h"

namespace game {

void fb_reward_action::on_done() const {
    if (game_controller* gc = game_controller::instance()) gc->like();
    settings_GUI::pay_social_reward(sm, "fb");
}

}  // namespace game
