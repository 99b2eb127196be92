#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PlatformService.h"

namespace engine {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// The engine's analytics service: custom events with text parameters.
class AnalyticsService : public PlatformService {
public:
    virtual void custom_event(const std::string& name, const EventParameters& parameters) = 0;
};

}  // namespace engine
