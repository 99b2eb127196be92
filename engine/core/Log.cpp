/*
 * Passes log lines through write, which escapes each to a single line, keeps it in memory and
 * copies it to stderr and to a file when these are on. The state is one object shared by the
 * static methods. Lines written before set_file do not reach the file.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::vector<std::string> lines;
    std::uint64_t written = 0;
    std::FILE* file = nullptr;
    std::string file_path;
    bool file_failed = false;
    bool echo = true;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& state() {
    static LogState s;
    return s;
}

// Reports once until set_file clears the flag. It prints straight to stderr, so the warning
// appears even with echo off and is not among the kept lines.
void file_failed(LogState& s, int err) {
    if (s.file_failed) return;
    s.file_failed = true;
    std::fprintf(stderr, "warning: cannot write the log file %s (%s); the log goes on without it\n",
                 s.file_path.c_str(), std::strerror(err));
}

}  // namespace

std::string Log::one_line(const std::string& line) {
    std::string out;
    // The limit counts raw bytes before escaping: a line of 4010 bytes keeps 4000 and ends in "...
    // (10 more bytes)".
    const size_t n = std::min(line.size(), kMaxLine);
    out.reserve(n + 32);
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, are not negative and do not
        // take the control character branch.
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else
            out += static_cast<char>(c);
    }
    if (line.size() > n) out += "... (" + std::to_string(line.size() - n) + " more bytes)";
    return out;
}

std::string Log::address(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t host = scheme + 3;
    const size_t end = url.find_first_of("/?#", host);
    // Searching back from the end of the host part leaves an @ in a path or query alone, and finds
    // the last one when the password holds an @ itself.
    const size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (at == std::string::npos || at < host) return url;
    return url.substr(0, host) + url.substr(at + 1);
}

void Log::write(Level level, const std::string& raw) {
    auto& s = state();
    const std::string line = one_line(raw);
    // Kept escaped and without the level prefix, which is the form contains and count compare
    // whole lines with. The list reaches 6000 lines before it is cut back to 5000.
    s.lines.push_back(line);
    ++s.written;
    // Dropped in batches, so a long run pays for the move once every thousand lines.
    if (s.lines.size() >= kKeptLines + kKeptLines / 5)
        s.lines.erase(s.lines.begin(), s.lines.end() - static_cast<std::ptrdiff_t>(kKeptLines));
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    if (s.file && !s.file_failed) {
        // Flushing after the line makes a write error show up here and hands the line to the
        // system even if the program dies soon after.
        if (std::fprintf(s.file, "%s%s\n", prefix, line.c_str()) < 0 || std::fflush(s.file) != 0)
            file_failed(s, errno);
    }
}

void Log::info(const std::string& line) { write(Level::Info, line); }
void Log::warning(const std::string& line) { write(Level::Warning, line); }
void Log::error(const std::string& line) { write(Level::Error, line); }

const std::vector<std::string>& Log::lines() { return state().lines; }
std::uint64_t Log::written() { return state().written; }
// The count from written() goes on unchanged.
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
    s.file_path = path;
    s.file_failed = false;
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) file_failed(s, errno);
}

void Log::set_echo(bool to_stderr) { state().echo = to_stderr; }

std::string Log::quoted(const std::string& input) {
    constexpr size_t kMax = 200;
    // Cut before escaping, so an escape sequence is never split.
    const std::string cut = one_line(input.size() > kMax ? input.substr(0, kMax) : input);
    return "'" + cut + (input.size() > kMax ? "..." : "") + "'";
}

}  // namespace engine
