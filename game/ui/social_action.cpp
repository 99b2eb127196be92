#include "game/ui/social_action.h"

#include "engine/core/Preferences.h"
#include "game/core/economy_helper.h"

namespace game {

bool social_action::get_is_done() const { return engine::Preferences::get_int(get_done_key(), 0) == 1; }

void social_action::set_is_done(bool done) const {
    engine::Preferences::set_int(get_done_key(), done ? 1 : 0);
}

double social_action::get_reward_coins() const {
    return static_cast<double>(reward_usd) * economy_helper::get_soft_per_usd();
}

}  // namespace game
