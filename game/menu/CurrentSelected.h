#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CarSelect;
class LevelSelect;

// Marks an item of a car-template list: while the item sits within 100 units of the centre point, its
// id is the list's centred item.
class CurrentSelected : public engine::Component {
    ENGINE_COMPONENT(CurrentSelected)
public:
    static constexpr float kCentreDistance = 100.f;

    int id = 0;
    engine::Ref<engine::Transform> centerPoint;
    engine::Ref<CarSelect> carSelect;
    engine::Ref<LevelSelect> levelSelect;
    float distance_to_center = 0;  // as last measured

    void update() override;
};

}  // namespace game
