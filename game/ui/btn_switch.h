#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A two-state switch: shows one of its two faces.
class btn_switch : public engine::Component {
    ENGINE_COMPONENT(btn_switch)
public:
    engine::Ref<engine::GameObject> btn_on;
    engine::Ref<engine::GameObject> btn_off;

    void on();
    void off();
};

}  // namespace game
