/*
 * Done marks are read from and written to the preference store on each call, with no copy kept
 * here.
 */
#include "game/ui/social_action.h"

#include "game/core/economy_helper.h"
#include "game/core/pref_keys.h"

namespace game {

// Any stored value other than 1 counts as not done.
bool social_action::get_is_done() const { return prefs::get(prefs::social_mark(title)) == 1; }

void social_action::set_is_done(bool done) const { prefs::set(prefs::social_mark(title), done ? 1 : 0); }

double social_action::get_reward_coins() const {
    return static_cast<double>(reward_usd) * economy_helper::get_soft_per_usd();
}

}  // namespace game
