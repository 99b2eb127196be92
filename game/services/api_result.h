#pragma once
#include <optional>
#include <string>

namespace game {

// The JSON reply of the device-number request: {"is_success": true, "data": "<Base64 of the number>"}.
struct api_result {
    // The service issued a number.
    bool is_success = false;
    // The number in decimal, Base64-encoded as UTF-8.
    std::string data;

    // Reads a reply body. A missing field keeps its default; a body that is not a JSON object, or a field
    // of the wrong type, is no reply of this kind: nothing is returned and `problem` says what was wrong.
    static std::optional<api_result> parse(const std::string& body, std::string& problem);
};

}  // namespace game
