#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "game/services/server_callback.h"

namespace game {

// The client of the game's web service: one form POST per request, with the four fields that identify
// this install added after the caller's own, and the raw reply handed to a callback.
class server_v1 {
public:
    // The service's base address: the setting "server_url". Empty (none set): every request fails at once
    // without touching the network.
    static std::string SERVER_URL();

    // How long a request may take before it counts as a transport failure.
    static inline double timeout_seconds = engine::HttpClient::kDefaultTimeoutSeconds;

    // The request routine, to be started on one of the caller's components (it stops with that
    // component, and the request with it). Posts fields + device_unique_identifier, device_id (the
    // stored device number in decimal, Base64), game_id_bundle and os_id to "<SERVER_URL>/<path>", waits
    // for the transport and calls the callback with the outcome.
    static engine::Routine request(std::string path, engine::FormFields fields, server_callback callback);
};

}  // namespace game
