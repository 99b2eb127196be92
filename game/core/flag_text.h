#pragma once
#include <string>

namespace game {

// A switch with a text beside it.
struct flag_text {
    bool flag = false;
    std::string text;
};

}  // namespace game
