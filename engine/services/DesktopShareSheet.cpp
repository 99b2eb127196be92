/*
 * Turns a share request into one log line.
 */
#include "engine/services/DesktopShareSheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string quoted(const std::string& s) {
    // Dumping as a JSON string escapes quotes and line breaks, which keeps the line whole; invalid
    // UTF-8 is replaced instead of throwing.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string DesktopShareSheet::describe(const ShareRequest& r) {
    std::string line = "share sheet: file " + quoted(r.file_path);
    // The type is left out when empty, unlike the other fields.
    if (!r.mime_type.empty()) line += " type " + quoted(r.mime_type);
    line += " subject " + quoted(r.subject) + " text " + quoted(r.text) + " title " + quoted(r.title);
    return line;
}

void DesktopShareSheet::open(const ShareRequest& request) { Log::info(describe(request)); }

}  // namespace engine
