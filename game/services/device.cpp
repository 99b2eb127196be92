#include "game/services/device.h"

#include <charconv>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/services/api_result.h"
#include "game/services/server_v1.h"

namespace game {

namespace {

// A reply that cannot be what the service sends: one line, and the number stays unknown.
void reject_reply(const std::string& problem) {
    engine::Log::warning("device number reply not used: " + problem);
}

}  // namespace

int device::ID() { return prefs::get(prefs::device_id); }

void device::set_ID(int value) { prefs::set(prefs::device_id, value); }

void device::begin_async(engine::GameObject* host) {
    if (!is_device_id_missing()) {
        engine::Log::info("DEVICE ID done");
        return;
    }
    if (host) host->add_component<device>();
}

void device::start() { start_routine(request_device_id()); }

engine::Routine device::request_device_id() {
    if (!server_v1::SERVER_URL().empty()) engine::Log::info("BEGIN request_device_id SYNC");
    engine::Ref<device> self(this);
    start_routine(server_v1::request("api/device_id", {}, [self](const server_response& response) {
        if (device* d = self.get()) d->on_device_id(response);
    }));
    co_await engine::next_frame();
}

std::optional<int> device::read_number(const std::string& data, std::string& problem) {
    const std::optional<std::string> text = helper::decode64(data);
    if (!text) {
        problem = "\"data\" is not Base64";
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || end != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
        problem = "\"data\" is not a decimal number";
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || value < 1 || value > kMaxId) {
        problem = "the number " + *text + " is outside 1 to " + std::to_string(kMaxId);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void device::on_device_id(const server_response& response) {
    if (response.success) {
        helper::LOG_EDITOR(response.data);
        std::string problem;
        if (const std::optional<api_result> result = api_result::parse(response.data, problem); !result) {
            reject_reply(problem);
        } else if (!result->is_success) {
            engine::Log::info("DATA FAILURE");
        } else if (const std::optional<int> number = read_number(result->data, problem); !number) {
            reject_reply(problem);
        } else {
            set_ID(*number);
            helper::LOG_EDITOR("DEVICE ID: " + std::to_string(*number));
        }
    } else {
        helper::LOG_EDITOR("on_device_id FAILURE " + response.data);
    }
    engine::destroy(this);
}

}  // namespace game
