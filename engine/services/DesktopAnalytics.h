#pragma once
#include "engine/services/AnalyticsService.h"

namespace engine {

// Analytics on the desktop: each event is appended as one JSON line to analytics.jsonl in the data
// folder, {"time": UTC ISO 8601, "event": name, "parameters": {...in order}}. No data folder: nothing.
class DesktopAnalytics : public AnalyticsService {
public:
    void custom_event(const std::string& name, const EventParameters& parameters) override;

private:
    bool warned_ = false;
};

}  // namespace engine
