#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Reads a file the game takes from outside (a script, settings, the device id): a regular file only
// (never a FIFO, a device or a folder, which could hang or never end) of at most max_bytes. On refusal
// `why` says in a few words what was wrong ("is not a regular file", "is larger than 64 KB", ...).
// A missing file is refused with why "does not exist".
std::optional<std::string> read_small_file(const std::string& path, std::size_t max_bytes, std::string& why);

inline constexpr std::size_t kSmallFileLimit = 64 * 1024;
inline constexpr std::size_t kScriptFileLimit = 4 * 1024 * 1024;

}  // namespace engine
