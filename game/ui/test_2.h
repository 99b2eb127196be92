#pragma once
#include "engine/core/Component.h"

namespace game {

// Debug helper: when it starts, removes the shop screen component of its object.
class test_2 : public engine::Component {
    ENGINE_COMPONENT(test_2)
public:
    void start() override;
};

}  // namespace game
