#pragma once
#include <string>

#include "engine/core/Clock.h"

namespace game {

// What one request to the game service hands to its callback: the reply body, or the transport's error
// text, with the local times it was sent and completed.
class server_response {
public:
    server_response() = default;
    server_response(bool success_, std::string data_) : success(success_), data(std::move(data_)) {}

    // The transport reported no error.
    bool success = false;
    // The reply body on success, else the error text.
    std::string data;
    engine::DateTime start_time;
    engine::DateTime end_time;

    // start_time = the local time now.
    void mark_start();
    // end_time = the local time now; logs "API request: <seconds, two decimals>s".
    void mark_end();
};

}  // namespace game
