/*
 * Keeps copies of tracked events and start configurations in public lists for a test to inspect.
 */
#pragma once
#include <vector>

#include "engine/services/AttributionService.h"

namespace engine {

// Records attribution events and starts.
class FakeAttribution : public AttributionService {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    void track_event(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& parameters) override {
        // track_ad_view arrives here too, as an event named kAdViewEvent.
        events.push_back({name, parameters});
    }
    void start(const AttributionConfig& config) override { starts.push_back(config); }
    // Derived from the records, so clearing starts also makes it unstarted.
    bool is_started() const override { return !starts.empty(); }

    std::vector<Event> events;
    std::vector<AttributionConfig> starts;
};

}  // namespace engine
