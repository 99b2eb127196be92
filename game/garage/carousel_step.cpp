#include "game/garage/carousel_step.h"

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

int carousel_step::asked(const engine::GameObject* centred_card) {
    int step = 0;
    // Turning the wheel towards the player goes on to the next card, as a page scrolls down.
    if (const float w = engine::Input::wheel(); w != 0) step = w < 0 ? 1 : -1;
    if (engine::Input::get_key_down(engine::Key::Right)) step = 1;
    if (engine::Input::get_key_down(engine::Key::Left)) step = -1;
    if (step == 0 || !engine::EventSystem::reaches(centred_card)) return 0;
    return step;
}

}  // namespace game
