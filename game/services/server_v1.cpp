#include "game/services/server_v1.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"

namespace game {

namespace {

// Drops the request when the routine goes away before it is done (its owner was destroyed), so the
// transport never reports to a routine that no longer exists.
struct RequestInFlight {
    int id = 0;
    ~RequestInFlight() {
        if (id == 0) return;
        if (engine::HttpClient* client = engine::HttpClient::current()) client->cancel(id);
    }
};

}  // namespace

std::string server_v1::SERVER_URL() { return engine::Settings::server_url(); }

namespace {

using Outcome = std::shared_ptr<std::optional<engine::HttpResult>>;

// Posts the form, or fails at once when the build names no service (nothing leaves the machine then).
int post(const std::string& base, const std::string& url, const engine::FormFields& fields,
         const Outcome& outcome) {
    if (base.empty()) {
        engine::HttpResult none;
        none.error = "no game service address is set";
        *outcome = none;
        return 0;
    }
    return engine::HttpClient::post_form(
        url, fields, [outcome](const engine::HttpResult& r) { *outcome = r; }, server_v1::timeout_seconds);
}

// Steps 5 to 7 of a request: the end time, the outcome, the callback. A request that was never sent
// (no service set) logs nothing: the end time is taken without its log line.
void complete(server_response& response, const engine::HttpResult& result, const server_callback& callback,
              bool sent) {
    if (sent)
        response.mark_end();
    else
        response.end_time = response.start_time;
    if (result.error.empty()) {
        response.success = true;
        response.data = result.body;
    } else {
        response.success = false;
        response.data = result.error;
    }
    if (callback) callback(response);
}

}  // namespace

engine::Routine server_v1::request(std::string path, engine::FormFields fields, server_callback callback) {
    fields.emplace_back("device_unique_identifier", engine::Application::device_unique_identifier());
    fields.emplace_back("device_id", helper::encode64(std::to_string(prefs::get(prefs::device_id))));
    fields.emplace_back("game_id_bundle", engine::Application::identifier());
    fields.emplace_back("os_id", "1");

    server_response response(false, std::string());
    response.mark_start();

    const std::string base = SERVER_URL();
    const std::string url = fmt::format("{0}/{1}", base, path);
    // Only when a service is set, and never with the user name and password the address may hold.
    if (!base.empty()) engine::Log::info(engine::Log::address(url));

    Outcome outcome = std::make_shared<std::optional<engine::HttpResult>>();
    RequestInFlight in_flight{post(base, url, fields, outcome)};
    // Tested once a frame; the transport reports at the end of a frame.
    while (!outcome->has_value()) co_await engine::next_frame();
    in_flight.id = 0;
    // A failed request says why in one line (never the reply's body); with no service set nothing was sent.
    if (!base.empty() && !(*outcome)->error.empty())
        engine::Log::warning("game service request " + path + " failed: " + (*outcome)->error);
    complete(response, **outcome, callback, !base.empty());
}

}  // namespace game
