#include "game/ui/progress_bar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace game {

void progress_bar::start() {
    if (percent <= 0.05f) percent = 0.05f;
    if (auto* bar = get_component<engine::Scrollbar>()) bar->set_size(percent);
}

void progress_bar::update() {
    // Keeps the filled part anchored at the start of the track.
    if (auto* bar = get_component<engine::Scrollbar>()) bar->set_value(0.f);
}

}  // namespace game
