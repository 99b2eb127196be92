#pragma once
#include <string>

namespace game {

// One language of the built-in text table: the name kept in the language setting, the language's own
// name for display and its two-letter country code.
struct language_obj {
    std::string internal_id;
    std::string name;
    std::string country_code;
};

}  // namespace game
