#include "game/core/dev_screen_log.h"

namespace game {

engine::Ref<dev_screen_log> dev_screen_log::Instance;

void dev_screen_log::awake() { Instance = this; }

void dev_screen_log::load() {}

}  // namespace game
