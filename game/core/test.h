#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Debug probe: when it starts, logs how high its object stands above whatever lies straight below it.
class test : public engine::Component {
    ENGINE_COMPONENT(test)
public:
    static constexpr float kRayLength = 1000;
    // Content fields the probe does not read.
    engine::Ref<engine::Text> iff;
    engine::Ref<engine::GameObject> test_sprite;

    // "<name>: <height above the hit>", or "<name>: nothing below" when the ray hits nothing.
    void start() override;
};

}  // namespace game
