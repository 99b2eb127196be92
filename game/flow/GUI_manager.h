#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"

namespace game {

// A holder of the first instance: a later one removes its own object.
class GUI_manager : public engine::Component, public has_instance<GUI_manager, instance_rule::keep_first> {
    ENGINE_COMPONENT(GUI_manager)
public:
    using has_instance::Instance;

    void awake() override { take_instance(); }
};

}  // namespace game
