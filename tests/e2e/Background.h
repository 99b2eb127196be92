#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "E2E.h"

// Waiting on a game that e2e::Session::start() runs in the background.
namespace e2e {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until the file holds the text; false when it did not within a minute.
inline bool wait_for_line(const std::string& file, const std::string& part) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (read_text(file).find(part) == std::string::npos) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace e2e
