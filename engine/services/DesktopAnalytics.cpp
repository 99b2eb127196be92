#include "engine/services/DesktopAnalytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopAnalytics::custom_event(const std::string& name, const EventParameters& parameters) {
    if (!Engine::exists()) return;
    const std::string& dir = Application::persistent_data_path();
    if (dir.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = Clock::now_utc().to_iso8601();
    line["event"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& [k, v] : parameters) params[k] = v;
    line["parameters"] = std::move(params);
    const auto file = std::filesystem::path(dir) / "analytics.jsonl";
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing.
    // Flushed here, so that a full disk shows now rather than unseen when the stream closes.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!out && !warned_) {
        warned_ = true;
        Log::warning("analytics: cannot write " + file.string() + "; events are lost until it can be written");
    } else if (out && warned_) {
        warned_ = false;
        Log::info("analytics: " + file.string() + " is written again");
    }
}

}  // namespace engine
