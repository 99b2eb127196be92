#pragma once
#include "engine/core/Component.h"

namespace game {

// Debug probe: when it starts, logs the shop screen component of its object ("Null" when it has none).
class test_1 : public engine::Component {
    ENGINE_COMPONENT(test_1)
public:
    void start() override;
};

}  // namespace game
