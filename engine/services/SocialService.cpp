/*
 * Gives an app event parameter's text: the number 42 becomes "42", and a string is returned
 * unchanged.
 */
#include "engine/services/SocialService.h"

namespace engine {

std::string AppEventParameter::value_text() const {
    if (auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    return std::get<std::string>(value);
}

}  // namespace engine
