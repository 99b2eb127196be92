#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Stacks the shown rows of a HUD list from the top and fits the list's height to them, so a hidden row
// leaves no gap (the progress labels, which the race shows and hides each frame). The background
// object is not a row; it and the list's own picture are hidden while no row is shown.
class hud_stack : public engine::Component {
    ENGINE_COMPONENT(hud_stack)
public:
    engine::Ref<engine::GameObject> background;
    float padding = 10;
    float row_height = 30;
    float spacing = 3;

    void late_update() override;
    // Lays the rows out now (the HUD does it after every frame).
    void arrange();
};

}  // namespace game
