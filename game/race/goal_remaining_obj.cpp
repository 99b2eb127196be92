#include "game/race/goal_remaining_obj.h"

namespace game {

engine::Ref<goal_remaining_obj> goal_remaining_obj::Instance;

void goal_remaining_obj::awake() { Instance = this; }

}  // namespace game
