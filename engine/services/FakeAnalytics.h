/*
 * Keeps a copy of each custom event in a public list, so a test can check names, parameters and
 * order after the calls are made.
 */
#pragma once
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace engine {

// Records every custom event, in order.
class FakeAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        EventParameters parameters;
    };
    void custom_event(const std::string& name, const EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    int count(const std::string& name) const;

    std::vector<Event> events;
};

}  // namespace engine
