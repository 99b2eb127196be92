#pragma once
#include <vector>

#include "engine/services/SocialService.h"

namespace engine {

// A scripted social network for tests. It records every call; its notices are queued like the real
// ones and arrive on the next frame. Several parts of the game may start the SDK: each init call gets
// its own initialised notice, and every hide-game listener given to init hears the hide-game notices.
class FakeSocial : public SocialService {
public:
    // ---- script ----
    // init finishes on the next frame; false: it waits for complete_init(), which answers every init
    // call not answered yet.
    bool initialize_on_init = true;
    // false: the initialised notice comes but the SDK stays uninitialised.
    bool init_succeeds = true;
    // The outcome of the next logins: cancelled unless a test says otherwise.
    SocialLoginResult login_result{true, {}};
    std::string login_user_id;                   // the user id after a login that was not cancelled
    std::vector<std::string> login_permissions;  // granted by such a login
    // The outcome of link shares: by default neither cancelled, nor an error, nor a post id.
    SocialShareResult share_result;

    // ---- plays ----
    void complete_init();
    void play_hide_game(bool game_shown);
    void set_initialized(bool v) { initialized_ = v; }
    void set_logged_in(const std::string& user_id, std::vector<std::string> permissions);

    // ---- records ----
    struct AppEvent {
        std::string name;
        AppEventParameters parameters;
    };
    std::vector<std::string> calls;  // "init", "activate_app", "log_in", "share_link", "app_event"
    std::vector<AppEvent> app_events;
    std::vector<std::vector<std::string>> login_requests;
    std::vector<std::string> shared_links;
    int activations = 0;

    // ---- SocialService ----
    void init(std::function<void()> on_initialized, std::function<void(bool)> on_hide_game) override;
    bool is_initialized() const override { return initialized_; }
    void activate_app() override;
    void log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                      std::function<void(const SocialLoginResult&)> on_result) override;
    bool is_logged_in() const override { return logged_in_; }
    std::string user_id() const override { return logged_in_ ? user_id_ : std::string(); }
    std::vector<std::string> granted_permissions() const override {
        return logged_in_ ? permissions_ : std::vector<std::string>{};
    }
    void share_link(const std::string& url, const std::string& title, const std::string& description,
                    const std::string& picture_url,
                    std::function<void(const SocialShareResult&)> on_result) override;
    void log_app_event(const std::string& name, const AppEventParameters& parameters) override;

private:
    bool initialized_ = false;
    bool logged_in_ = false;
    std::string user_id_;
    std::vector<std::string> permissions_;
    std::vector<std::function<void()>> unanswered_inits_;
    std::vector<std::function<void(bool)>> hide_game_listeners_;
};

}  // namespace engine
