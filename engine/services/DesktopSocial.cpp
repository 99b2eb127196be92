/*
 * Stands in for a social network by logging each request and posting a fixed answer through
 * Services, so callbacks never run inside the call that asked. Only init changes state, going from
 * pending to initialised when its notice runs.
 */
#include "engine/services/DesktopSocial.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace engine {

void DesktopSocial::init(std::function<void()> on_initialized, std::function<void(bool)> /*on_hide_game*/) {
    if (initialized_ || init_pending_) {
        // The SDK starts once; a later call only reports that it is ready.
        if (on_initialized) Services::post(this, [cb = std::move(on_initialized)] { cb(); });
        return;
    }
    // Set at once because initialized_ turns true only when the notice runs; without it, a second
    // init in between would start again.
    init_pending_ = true;
    Log::info("social: init");
    Services::post(this, [this, cb = std::move(on_initialized)] {
        // Both flags change before the callback, so it already sees is_initialized() return true.
        initialized_ = true;
        init_pending_ = false;
        if (cb) cb();
    });
}

void DesktopSocial::activate_app() { Log::info("social: app activated"); }

void DesktopSocial::log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                                 std::function<void(const SocialLoginResult&)> on_result) {
    std::string list;
    for (auto& p : permissions) list += (list.empty() ? "" : ", ") + p;
    Log::info("social: log in with read permissions " + list + " (the desktop reports a cancelled login)");
    // The request is logged even when nobody waits for the result.
    if (!on_result) return;
    Services::post(this, [cb = std::move(on_result)] {
        SocialLoginResult r;
        r.cancelled = true;
        cb(r);
    });
}

void DesktopSocial::share_link(const std::string& url, const std::string& /*title*/,
                               const std::string& /*description*/, const std::string& /*picture_url*/,
                               std::function<void(const SocialShareResult&)> on_result) {
    Log::info("social: share link " + url + " (the desktop reports a cancelled share)");
    if (!on_result) return;
    Services::post(this, [cb = std::move(on_result)] {
        SocialShareResult r;
        r.cancelled = true;
        cb(r);
    });
}

std::string DesktopSocial::describe_event(const std::string& name, const AppEventParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& p : parameters) {
        // The test must match the type held, since std::get throws on the wrong one. An integer 1
        // is written as 1, a text "1" with its quotes.
        if (p.is_number())
            params[p.key] = std::get<std::int64_t>(p.value);
        else
            params[p.key] = std::get<std::string>(p.value);
    }
    return name + " " + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DesktopSocial::log_app_event(const std::string& name, const AppEventParameters& parameters) {
    Log::info("social: app event " + describe_event(name, parameters));
}

}  // namespace engine
