/*
 * Writes attribution events and the start to the log, one line each, with event parameters as a
 * JSON object.
 */
#include "engine/services/DesktopAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

void DesktopAttribution::track_event(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value.
    for (auto& [k, v] : parameters) params[k] = v;
    // Invalid UTF-8 is replaced, since a strict dump would throw.
    Log::info("attribution: event " + name + " " +
              params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopAttribution::start(const AttributionConfig& config) {
    started_ = true;
    Log::info(std::string("attribution: started (") + (config.production ? "production" : "sandbox") +
              (config.verbose_log ? ", verbose" : "") +
              (config.send_in_background ? ", sends in background" : "") + ")");
}

}  // namespace engine
