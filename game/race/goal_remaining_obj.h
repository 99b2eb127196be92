#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The panel with the distance to the next flag (filled in with the HUD).
class goal_remaining_obj : public engine::Component {
    ENGINE_COMPONENT(goal_remaining_obj)
public:
    static engine::Ref<goal_remaining_obj> Instance;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> finish_point_1_star;
    engine::Ref<engine::GameObject> finish_point_2_star;
    engine::Ref<engine::GameObject> finish_point_3_star;
    int stars = 0;

    void awake() override;
};

}  // namespace game
