#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The desktop's way through a carousel: a turn of the mouse wheel or a press of Left or Right moves it
// by one card. Only while the carousel's centred card is on screen with nothing over it, so the arrows
// never reach a carousel under a popup (and there is no carousel in a race, where they drive).
struct carousel_step {
    // -1 for the card before, +1 for the card after, 0 when this frame asks for no step.
    static int asked(const engine::GameObject* centred_card);
};

}  // namespace game
