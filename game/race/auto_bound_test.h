#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Transform;
}

namespace game {

// Fits a trigger box over every collider under its object's parent, like the ground trigger does.
class auto_bound_test : public engine::Component {
    ENGINE_COMPONENT(auto_bound_test)
public:
    engine::Ref<engine::Transform> parent;
    engine::Bounds2D car_bounds;

    void start() override;
};

}  // namespace game
