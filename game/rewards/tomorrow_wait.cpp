#include "game/rewards/tomorrow_wait.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void tomorrow_wait::write() {
    if (auto* t = get_component<engine::Text>())
        t->set_text(engine::format_hours_minutes_seconds_words(engine::Clock::until_local_midnight()));
}

}  // namespace game
