/*
 * Publishes the result screen through Instance, where the latest to wake replaces any earlier one.
 */
#include "game/flow/game_over_GUI.h"

namespace game {

engine::Ref<game_over_GUI> game_over_GUI::Instance;

void game_over_GUI::awake() { Instance = this; }

}  // namespace game
