#pragma once

namespace engine {

// Base of the stand-ins for the phone SDKs. The services registry ticks each one once a frame on the
// main thread and shuts it down with the engine.
class PlatformService {
public:
    virtual ~PlatformService() = default;
    // Once a frame, before the game's updates, with the frame's real (unscaled) seconds.
    virtual void tick(double /*real_dt*/) {}
    // The engine is going away: drop every tie to it (overlays, files) without calling into it.
    virtual void shutdown() {}
};

}  // namespace engine
