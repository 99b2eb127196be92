#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/pref_keys.h"
#include "support/TempDir.h"

extern char** environ;

namespace e2e {

// Runs the game executable with arguments; captures stdout+stderr and the exit code.
struct RunResult {
    int exit_code = -1;
    std::string output;
};

// The arguments go through a shell, for the tests of the command line itself.
inline RunResult run_game(const std::string& args) {
    std::string cmd = std::string(BR_EXECUTABLE) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// The arguments as they are, one each, with no shell between.
inline RunResult run_game(const std::vector<std::string>& args) {
    RunResult r;
    std::string exe = BR_EXECUTABLE;
    std::vector<char*> argv{exe.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        r.output = std::string("cannot make a pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        r.output = "cannot start " + exe + ": " + std::strerror(spawned);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        r.output.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// A fresh folder of the test's own, removed at its end.
using TempDir = testsupport::TempDir;

inline nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// What one run left: its exit code, its output and the state file it wrote at its end (discarded when it
// wrote none), with readers for the parts the tests look at.
struct Run : RunResult {
    nlohmann::json state;

    bool wrote_state() const { return state.is_object(); }
    std::string scene() const { return wrote_state() ? state.value("scene", "") : ""; }
    long long frames() const { return wrote_state() ? state.value("frames", -1LL) : -1; }
    // Seconds of unscaled time the run played.
    double time() const { return wrote_state() ? state.value("time", -1.0) : -1.0; }

    bool has_pref(const std::string& key) const {
        return wrote_state() && state.contains("prefs") && state.at("prefs").contains(key);
    }
    // The stored value of key as the state file has it; null when the key is absent.
    const nlohmann::json& pref(const std::string& key) const {
        static const nlohmann::json none;
        return has_pref(key) ? state.at("prefs").at(key).at("value") : none;
    }
    // An int value, or -1 when the key is absent or holds another type.
    int int_pref(const std::string& key) const {
        const nlohmann::json& v = pref(key);
        return v.is_number_integer() ? v.get<int>() : -1;
    }
    template <class T, class Name>
    bool has_pref(const game::prefs::key<T, Name>& k) const {
        return has_pref(std::string(k.name));
    }
    template <class T, class Name>
    const nlohmann::json& pref(const game::prefs::key<T, Name>& k) const {
        return pref(std::string(k.name));
    }
    template <class T, class Name>
    int int_pref(const game::prefs::key<T, Name>& k) const {
        return int_pref(std::string(k.name));
    }
    // Every stored key with its type and value, for a failure message.
    std::string prefs_text() const {
        return wrote_state() && state.contains("prefs") ? state.at("prefs").dump() : "(no stored values)";
    }

    std::vector<std::string> log() const {
        std::vector<std::string> out;
        if (wrote_state() && state.contains("log"))
            for (const auto& line : state.at("log")) out.push_back(line.get<std::string>());
        return out;
    }
    // A line of the log that is exactly `line`.
    bool logged(const std::string& line) const {
        for (const std::string& l : log())
            if (l == line) return true;
        return false;
    }
    int lines_starting(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : log()) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    int lines_containing(const std::string& part) const {
        int n = 0;
        for (const std::string& l : log()) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // The index of the first line at or after `from` that holds `text`; -1 when none.
    int find_line(const std::string& text, int from = 0) const {
        const std::vector<std::string> lines = log();
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }
};

// Windowed runs under the sanitizers report no leaks: the video drivers load the system's graphics and
// bus libraries, which leak a little and are unloaded before the report, so their leaks cannot be told
// from ours by name. The same game code runs with leak reports in the headless runs. Held for the
// lifetime of a windowed test.
class WindowedLeakReportsOff {
public:
    WindowedLeakReportsOff() {
        if (const char* asan = std::getenv("ASAN_OPTIONS")) {
            saved_ = asan;
            had_ = true;
            ::setenv("ASAN_OPTIONS", (saved_ + ":detect_leaks=0").c_str(), 1);
        }
    }
    ~WindowedLeakReportsOff() {
        if (had_) ::setenv("ASAN_OPTIONS", saved_.c_str(), 1);
    }
    WindowedLeakReportsOff(const WindowedLeakReportsOff&) = delete;
    WindowedLeakReportsOff& operator=(const WindowedLeakReportsOff&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

// Runs of the game, headless unless asked, on one data folder of the test's own. What a run is given (scene,
// time, script, clock, stored values, other arguments) holds for the next run() only; the folder, its store
// and settings.json stay from run to run, as a player's do.
class Session {
public:
    explicit Session(const std::string& tag = TempDir::current_test_name()) : dir(tag) {}

    // The first-visit screens behind the player: the tutorial played and the welcome gift taken.
    Session& returning_player() {
        return pref(game::prefs::tutorial_show, 1).pref(game::prefs::is_first_bonus, 1);
    }
    // The consent answered as well.
    Session& consented() { return pref(game::prefs::result_gdpr, 1); }

    // A value stored before the first frame (--pref), typed by its key.
    template <class Name>
    Session& pref(const game::prefs::key<int, Name>& k, int v) {
        return pref(std::string(k.name), v);
    }
    template <class Name>
    Session& pref(const game::prefs::key<float, Name>& k, double v) {
        return pref(std::string(k.name), v);
    }
    template <class Name>
    Session& pref(const game::prefs::key<const char*, Name>& k, const std::string& v) {
        return pref(std::string(k.name), v);
    }
    Session& pref(const std::string& key, int v) {
        return arg("--pref").arg(key + "=int:" + std::to_string(v));
    }
    Session& pref(const std::string& key, double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", v);
        return arg("--pref").arg(key + "=float:" + text);
    }
    Session& pref(const std::string& key, const std::string& v) {
        return arg("--pref").arg(key + "=string:" + v);
    }
    Session& pref(const std::string& key, const char* v) { return pref(key, std::string(v)); }

    Session& scene(const std::string& name) { return arg("--scene").arg(name); }
    Session& seconds(double s) {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", s);
        return arg("--seconds").arg(text);
    }
    Session& frames(long long n) { return arg("--frames").arg(std::to_string(n)); }
    Session& seed(int n) { return arg("--seed").arg(std::to_string(n)); }
    // The local wall clock at start-up, YYYY-MM-DDTHH:MM:SS.
    Session& clock(const std::string& at) { return arg("--clock").arg(at); }
    // An input script for the next run, written into the folder.
    Session& script(const std::string& text) {
        dir.write("script.txt", text);
        return arg("--script").arg(dir.file("script.txt"));
    }
    // settings.json of the folder, for this run and the ones after.
    Session& settings(const std::string& json) {
        dir.write("settings.json", json);
        return *this;
    }
    Session& arg(const std::string& a) {
        args_.push_back(a);
        return *this;
    }
    // The next run opens the game's window instead of running headless.
    Session& windowed() {
        headless_ = false;
        return *this;
    }

    // The "message" parameter of every analytics event named `event` the runs so far wrote, in order.
    std::vector<std::string> analytics_messages(const std::string& event) const {
        std::vector<std::string> out;
        std::ifstream in(dir.file("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            const auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_discarded() && e.value("event", "") == event && e.contains("parameters"))
                out.push_back(e["parameters"].value("message", ""));
        }
        return out;
    }

    // One run with what was given since the last one; its state file is read into the result.
    Run run() {
        const bool windowed = !headless_;
        const std::vector<std::string> all = next_arguments();
        std::optional<WindowedLeakReportsOff> leaks;
        if (windowed) leaks.emplace();
        Run r;
        static_cast<RunResult&>(r) = run_game(all);
        read_state(r);
        return r;
    }

    // Starts a run without waiting for it, for a test that acts on the game while it runs (a signal, a
    // lock let go); its output goes to out.txt of the folder. `file_limit` > 0 limits the size of the files
    // it writes. finish() waits for it.
    pid_t start(long file_limit = 0) {
        const bool windowed = !headless_;
        const std::vector<std::string> all = next_arguments();
        std::optional<WindowedLeakReportsOff> leaks;
        if (windowed) leaks.emplace();
        std::string exe = BR_EXECUTABLE;
        std::vector<std::string> copies = all;
        std::vector<char*> argv{exe.data()};
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = dir.file("out.txt");
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        if (file_limit > 0) {
            const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) ::_exit(126);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    // Waits for the run start() began (a minute at most, then it is killed) and reads what it left.
    Run finish(pid_t pid) {
        Run r;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int status = 0;
        bool ended = true;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ended = false;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        r.exit_code = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(dir.file("out.txt"));
        std::stringstream text;
        text << in.rdbuf();
        r.output = text.str();
        read_state(r);
        return r;
    }

    TempDir dir;

private:
    // The arguments of the next run, with a state file of its own; what was given is used up.
    std::vector<std::string> next_arguments() {
        state_file_ = dir.file("state-" + std::to_string(++runs_) + ".json");
        std::vector<std::string> all;
        if (headless_) all.push_back("--headless");
        all.push_back("--data-dir");
        all.push_back(dir.path.string());
        all.insert(all.end(), args_.begin(), args_.end());
        all.push_back("--state-out");
        all.push_back(state_file_);
        args_.clear();
        headless_ = true;
        return all;
    }
    void read_state(Run& r) const {
        if (std::filesystem::exists(state_file_)) r.state = read_json(state_file_);
    }

    std::vector<std::string> args_;
    bool headless_ = true;
    int runs_ = 0;
    std::string state_file_;
};

}  // namespace e2e
