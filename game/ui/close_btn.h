#pragma once
#include "engine/core/Component.h"

namespace game {

// Makes the button on its object remove the button's parent object when clicked.
class close_btn : public engine::Component {
    ENGINE_COMPONENT(close_btn)
public:
    void start() override;
    void destroy_parent();
};

}  // namespace game
