#include "game/services/api_result.h"

#include "engine/net/JsonFields.h"

namespace game {

std::optional<api_result> api_result::parse(const std::string& body, std::string& problem) {
    api_result result;
    std::string wrong_kind;
    const bool is_object = engine::JsonFields::read(
        body,
        [&](engine::JsonFields& f) {
            f.field("is_success", result.is_success);
            f.field("data", result.data);
            if (!f.mismatched().empty()) {
                const std::string& key = f.mismatched().front();
                wrong_kind = "\"" + key + "\" is not a " + (key == "is_success" ? "boolean" : "text");
            }
        },
        &problem);
    if (!is_object) return std::nullopt;
    if (!wrong_kind.empty()) {
        problem = wrong_kind;
        return std::nullopt;
    }
    return result;
}

}  // namespace game
