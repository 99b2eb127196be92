#include "game/race/pause_GUI.h"

namespace game {

engine::Ref<pause_GUI> pause_GUI::Instance;

void pause_GUI::awake() { Instance = this; }

}  // namespace game
