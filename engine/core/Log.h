#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform log: stderr and log.txt in the data folder. Every line of this run is also kept in memory
// (for the state file and for tests).
class Log {
public:
    enum class Level { Info, Warning, Error };
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void write(Level level, const std::string& line);

    // Lines of this run, in order.
    static const std::vector<std::string>& lines();
    static void clear();
    static bool contains(const std::string& line);
    static int count(const std::string& line);
    // Where the file copy goes; empty turns it off.
    static void set_file(const std::string& path);
    static void set_echo(bool to_stderr);
};

}  // namespace engine
