#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A holder of the first instance: a later one removes its own object.
class GUI_manager : public engine::Component {
    ENGINE_COMPONENT(GUI_manager)
public:
    static inline engine::Ref<GUI_manager> Instance;

    void awake() override {
        if (Instance && Instance.get() != this) {
            engine::destroy(game_object());
            return;
        }
        Instance = this;
    }
};

}  // namespace game
