#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps its (root) object across scene loads, from its start on.
class dont_destroy : public engine::Component {
    ENGINE_COMPONENT(dont_destroy)
public:
    void start() override;
};

}  // namespace game
