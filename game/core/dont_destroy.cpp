#include "game/core/dont_destroy.h"

#include "engine/core/GameObject.h"

namespace game {

void dont_destroy::start() { engine::dont_destroy_on_load(game_object()); }

}  // namespace game
