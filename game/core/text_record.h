#pragma once
#include <array>
#include <string>

namespace game {

// A row of 61 texts.
struct text_record {
    static constexpr int kFieldCount = 61;
    std::array<std::string, kFieldCount> fields;
};

}  // namespace game
