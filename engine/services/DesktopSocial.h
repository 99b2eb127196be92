#pragma once
#include "engine/services/SocialService.h"

namespace engine {

// The social network on the desktop: there is no network to reach. Initialising succeeds (the notice
// comes on the next frame), a login asks nothing and reports a cancelled login, a link share reports a
// cancelled share, and app events are written to the log.
class DesktopSocial : public SocialService {
public:
    void init(std::function<void()> on_initialized, std::function<void(bool)> on_hide_game) override;
    bool is_initialized() const override { return initialized_; }
    void activate_app() override;
    void log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                      std::function<void(const SocialLoginResult&)> on_result) override;
    bool is_logged_in() const override { return false; }
    std::string user_id() const override { return {}; }
    std::vector<std::string> granted_permissions() const override { return {}; }
    void share_link(const std::string& url, const std::string& title, const std::string& description,
                    const std::string& picture_url,
                    std::function<void(const SocialShareResult&)> on_result) override;
    void log_app_event(const std::string& name, const AppEventParameters& parameters) override;

    // "Race {"Map":1,"Reason":"Complete"}": the name and the parameters in order, numbers unquoted.
    static std::string describe_event(const std::string& name, const AppEventParameters& parameters);

private:
    bool initialized_ = false;
    bool init_pending_ = false;
};

}  // namespace engine
