#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Where a run begins: creates the selected vehicle ("SelectedCar") from its template.
class StartPoint : public engine::Component {
    ENGINE_COMPONENT(StartPoint)
public:
    // Vehicle templates in garage order.
    std::vector<engine::Ref<engine::GameObject>> cars;
    // The vehicle this start point made, and its index in cars (-1 before it made one).
    engine::Ref<engine::GameObject> car;
    int car_index = -1;

    void start() override;
};

}  // namespace game
