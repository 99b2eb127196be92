/*
 * Plays a social network from scripted fields. Calls are noted in the records at once, while
 * answers go through Services::post and run at a later dispatch. Login and share results are
 * copied when the call is made, but init_succeeds and the login's user id and permissions are read
 * when the notice runs.
 */
#include "engine/services/FakeSocial.h"

#include <utility>

#include "engine/services/Services.h"

namespace engine {

void FakeSocial::init(std::function<void()> on_initialized, std::function<void(bool)> on_hide_game) {
    calls.push_back("init");
    unanswered_inits_.push_back(std::move(on_initialized));
    if (on_hide_game) hide_game_listeners_.push_back(std::move(on_hide_game));
    if (initialize_on_init) complete_init();
}

// The exchange empties the waiting list at the call, so each init is answered once and an init
// made after it needs another complete_init(). The flag is set before the callbacks, which
// therefore already see is_initialized() as scripted.
void FakeSocial::complete_init() {
    Services::post(this, [this, answers = std::exchange(unanswered_inits_, {})] {
        if (init_succeeds) initialized_ = true;
        for (const auto& cb : answers)
            if (cb) cb();
    });
}

void FakeSocial::play_hide_game(bool game_shown) {
    Services::post(this, [this, game_shown] {
        const auto listeners = hide_game_listeners_;  // a listener may start the SDK again
        for (const auto& cb : listeners) cb(game_shown);
    });
}

void FakeSocial::set_logged_in(const std::string& user_id, std::vector<std::string> permissions) {
    logged_in_ = true;
    user_id_ = user_id;
    permissions_ = std::move(permissions);
}

void FakeSocial::activate_app() {
    calls.push_back("activate_app");
    ++activations;
}

void FakeSocial::log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                              std::function<void(const SocialLoginResult&)> on_result) {
    calls.push_back("log_in");
    login_requests.push_back(permissions);
    SocialLoginResult result = login_result;
    Services::post(this, [this, result, cb = std::move(on_result)] {
        // The login state changes before the callback, so the callback can read the new user id. A
        // cancelled or failed login leaves an earlier one in place.
        if (!result.cancelled && result.error.empty()) set_logged_in(login_user_id, login_permissions);
        if (cb) cb(result);
    });
}

void FakeSocial::share_link(const std::string& url, const std::string& /*title*/,
                            const std::string& /*description*/, const std::string& /*picture_url*/,
                            std::function<void(const SocialShareResult&)> on_result) {
    calls.push_back("share_link");
    shared_links.push_back(url);
    SocialShareResult result = share_result;
    Services::post(this, [result, cb = std::move(on_result)] {
        if (cb) cb(result);
    });
}

void FakeSocial::log_app_event(const std::string& name, const AppEventParameters& parameters) {
    calls.push_back("app_event");
    app_events.push_back({name, parameters});
}

}  // namespace engine
