#pragma once
#include <functional>

#include "game/services/server_response.h"

namespace game {

// Receives the outcome of one request to the game service, on the main thread.
using server_callback = std::function<void(const server_response&)>;

}  // namespace game
