#pragma once
#include "engine/services/AttributionService.h"

namespace engine {

// Attribution on the desktop: events and the start are written to the log; the token never is.
class DesktopAttribution : public AttributionService {
public:
    void track_event(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& parameters) override;
    void start(const AttributionConfig& config) override;
    bool is_started() const override { return started_; }

private:
    bool started_ = false;
};

}  // namespace engine
