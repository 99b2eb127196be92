#pragma once
#include "engine/core/Component.h"

namespace game {

// Writes the time left until the next local midnight ("5h 3m 9s") into the text on its own object,
// every frame.
class tomorrow_wait : public engine::Component {
    ENGINE_COMPONENT(tomorrow_wait)
public:
    void on_enable() override { write(); }
    void update() override { write(); }

private:
    void write();
};

}  // namespace game
