#pragma once
#include "engine/core/Component.h"

namespace game {

// The device number from the game server. Only the start-up entry is here so far; it asks nothing yet.
class device : public engine::Component {
    ENGINE_COMPONENT(device)
public:
    // Starts the device-number request when no number is stored.
    static void begin_async() {}
};

}  // namespace game
