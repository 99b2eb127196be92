#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/server_response.h"

namespace game {

// The device number that the game service issues once per install. The game controller's start adds
// this component while no number is stored; it asks the service once, stores what comes back and
// removes itself, whatever the outcome. A failed request is asked again at the next start of the game.
class device : public engine::Component {
    ENGINE_COMPONENT(device)
public:
    // The highest number the service can issue; 0 means none.
    static constexpr long long kMaxId = 2147483647;

    // Adds a device component to `host` (the game controller's object, which keeps it across scenes)
    // when no number is stored; otherwise prints "DEVICE ID done".
    static void begin_async(engine::GameObject* host);

    // The stored number ("DEVICE_ID"), 0 before one is known.
    static int ID();
    static void set_ID(int value);
    static bool is_device_id_missing() { return ID() == 0; }

    void start() override;

    // Asks the service for a number; the request goes on after this routine's one frame.
    engine::Routine request_device_id();
    // The request's outcome: stores a number the service issued, then removes this component.
    void on_device_id(const server_response& response);

    // The number in a reply's "data" (Base64 of the decimal text), or nothing with `problem` saying why.
    static std::optional<int> read_number(const std::string& data, std::string& problem);
};

}  // namespace game
