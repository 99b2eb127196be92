#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(Level level, const std::string& line) {
    auto& s = state();
    s.lines.push_back(line);
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, line.c_str());
        std::fflush(s.file);
    }
}

void Log::info(const std::string& line) { write(Level::Info, line); }
void Log::warning(const std::string& line) { write(Level::Warning, line); }
void Log::error(const std::string& line) { write(Level::Error, line); }

const std::vector<std::string>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
bool Log::contains(const std::string& line) {
    auto& l = state().lines;
    return std::find(l.begin(), l.end(), line) != l.end();
}
int Log::count(const std::string& line) {
    auto& l = state().lines;
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

void Log::set_file(const std::string& path) {
    auto& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) s.file = std::fopen(path.c_str(), "a");
}

void Log::set_echo(bool to_stderr) { state().echo = to_stderr; }

}  // namespace engine
