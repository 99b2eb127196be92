#pragma once
#include "engine/core/Component.h"

namespace game {

// A label that shows the game's version once, when it starts.
class version_obj : public engine::Component {
    ENGINE_COMPONENT(version_obj)
public:
    void start() override;
};

}  // namespace game
