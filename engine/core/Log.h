#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform log: stderr and log.txt in the data folder. The last kKeptLines lines of this run are
// also kept in memory (for the state file and for tests).
class Log {
public:
    enum class Level { Info, Warning, Error };
    static constexpr size_t kKeptLines = 5000;
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(Level level, const std::string& line);

    // The kept lines of this run, in order.
    static const std::vector<std::string>& lines();
    // How many lines were written since start, counting those no longer kept.
    static std::uint64_t written();
    static void clear();
    static bool contains(const std::string& line);
    static int count(const std::string& line);
    // Where the file copy goes; empty turns it off. A file that cannot be opened or written is reported
    // once on stderr, and the log goes on without it.
    static void set_file(const std::string& path);
    static void set_echo(bool to_stderr);
    // An outside input as a log or error line quotes it: in single quotes, cut to 200 characters.
    static std::string quoted(const std::string& input);
};

}  // namespace engine
