#pragma once
#include "engine/core/Component.h"

namespace game {

// The back key (Escape on the desktop): closes the popup on the same object, or removes the object when it
// carries no popup. Every active one reacts on its own, so one press closes every such popup on screen.
class back_android : public engine::Component {
    ENGINE_COMPONENT(back_android)
public:
    void update() override;
};

}  // namespace game
