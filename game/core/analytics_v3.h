#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The fine-grained telemetry channel: nearly every button, screen and outcome reports here. Each call
// writes a debug line and sends a custom event (named by the category, one parameter "message") to the
// engine's analytics service. Used only through its static operations; it holds no state.
class analytics_v3 : public engine::Component {
    ENGINE_COMPONENT(analytics_v3)
public:
    // Empty action and label are allowed.
    static void log(const std::string& category, const std::string& action = "",
                    const std::string& label = "");
    // The analytics-service step of log: the event "category" with "message" = action, followed by "_" and
    // the label when the label is not empty.
    static void sendCustomEvent(const std::string& category, const std::string& action,
                                const std::string& label);
};

}  // namespace game
