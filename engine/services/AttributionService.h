#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PlatformService.h"

namespace engine {

// How the second attribution SDK is started.
struct AttributionConfig {
    std::string app_token;  // a secret of the build: never logged
    bool production = true;
    bool allow_suppress_log_level = true;
    bool verbose_log = false;
    bool send_in_background = false;
};

// The two attribution SDKs: the first records events such as ad views, the second is started with a token.
class AttributionService : public PlatformService {
public:
    // The first SDK's standard ad-view event and its ad-type parameter.
    static constexpr const char* kAdViewEvent = "af_ad_view";
    static constexpr const char* kAdTypeParameter = "af_adrev_ad_type";

    virtual void track_event(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
    void track_ad_view(const std::string& ad_type) {
        track_event(kAdViewEvent, {{kAdTypeParameter, ad_type}});
    }

    virtual void start(const AttributionConfig& config) = 0;
    virtual bool is_started() const = 0;
};

}  // namespace engine
