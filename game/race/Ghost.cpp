#include "game/race/Ghost.h"

namespace game {

engine::Ref<Ghost> Ghost::instance;

void Ghost::awake() { instance = this; }

void Ghost::init() {}

void Ghost::stop() {}

}  // namespace game
