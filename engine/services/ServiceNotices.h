#pragma once
#include "engine/core/Engine.h"

namespace engine {

// The services' part of the frame: ticks the phone SDK stand-ins and delivers their notices on the main
// thread, right after input. Its removal with the engine shuts the services down.
class ServiceNotices : public Subsystem {
public:
    ~ServiceNotices() override;
    const char* name() const override { return "services"; }
    void on_input() override;
};

}  // namespace engine
