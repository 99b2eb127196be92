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
    // An outside input as a log or error line quotes it: in single quotes, cut to 200 characters, its
    // control characters escaped.
    static std::string quoted(const std::string& input);
    // A web address as it may be logged: without the user name and password it may carry.
    static std::string address(const std::string& url);
    // Every line is written as one line of at most kMaxLine bytes: control characters (a line break, an
    // escape sequence) appear as \n, \r, \t or \xHH, so no value can forge or hide a line, and a longer
    // line is cut with a note of how much was left out.
    static constexpr size_t kMaxLine = 4000;
    static std::string one_line(const std::string& line);
};

}  // namespace engine
