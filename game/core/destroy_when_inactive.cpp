#include "game/core/destroy_when_inactive.h"

#include "engine/core/GameObject.h"

namespace game {

void destroy_when_inactive::on_disable() { engine::destroy(game_object()); }

}  // namespace game
