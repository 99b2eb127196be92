#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The result screen of a run (filled in with the game-over screen).
class game_over_GUI : public engine::Component {
    ENGINE_COMPONENT(game_over_GUI)
public:
    static engine::Ref<game_over_GUI> Instance;
    void awake() override;
};

}  // namespace game
