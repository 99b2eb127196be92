#pragma once
#include <functional>
#include <string>

#include "engine/services/PlatformService.h"

namespace engine {

// The notices of rewarded videos, in the ad network's order. Any of them may be left empty.
struct RewardedVideoListener {
    std::function<void(bool is_precache)> on_loaded;
    std::function<void()> on_failed_to_load;
    std::function<void()> on_show_failed;
    std::function<void()> on_shown;
    std::function<void(double amount, const std::string& name)> on_finished;
    std::function<void(bool finished)> on_closed;
    std::function<void()> on_expired;
    std::function<void()> on_clicked;
};

// The device's advertising identifier as the platform answers an asynchronous request.
struct AdvertisingIdResult {
    std::string id;
    bool tracking_enabled = false;
    std::string error;
};

// The advertising network's SDK: rewarded videos, and the device's advertising identifier.
class AdService : public PlatformService {
public:
    virtual void initialize(const std::string& app_key) = 0;
    virtual bool is_initialized() const = 0;
    virtual void set_rewarded_video_listener(RewardedVideoListener listener) = 0;
    // A rewarded video is loaded and may be shown.
    virtual bool is_rewarded_video_available() const = 0;
    virtual void show_rewarded_video(const std::string& placement = {}) = 0;
    virtual bool is_showing() const = 0;
    // The answer comes as a notice on a later frame.
    virtual void request_advertising_identifier(
        std::function<void(const AdvertisingIdResult&)> on_answer) = 0;
};

}  // namespace engine
