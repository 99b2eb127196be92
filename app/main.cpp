// brackenrush: the game in a window, or headless for tests, CI and benchmarks.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <regex>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "content/sound/Sounds.h"
#include "engine/EngineModules.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/ScriptRunner.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/net/HttpClient.h"

namespace {

struct Args {
    bool headless = false;
    std::string data_dir;
    std::string scene;
    long long frames = -1;
    double seconds = -1;
    unsigned long long seed = 12345;
    bool editor = false;
    std::vector<std::string> prefs;
    std::string script;
    std::string state_out;
    std::string clock;
    bool demo = false;
};

std::string quote_input(const std::string& v) { return engine::Log::quoted(v); }

constexpr const char* kUsage =
    "usage: brackenrush [--headless] [--data-dir DIR] [--scene NAME] [--frames N] [--seconds S]\n"
    "                   [--seed N] [--editor] [--pref KEY=TYPE:VALUE]... [--script FILE]\n"
    "                   [--state-out FILE] [--clock YYYY-MM-DDTHH:MM:SS] [--demo]\n";

// A usage error is one line on stderr and exit code 2; --help prints the usage.
[[noreturn]] void usage_error(const std::string& why) {
    std::fprintf(stderr, "brackenrush: %s\n", why.c_str());
    std::exit(2);
}

// A decimal number as a person types it: digits, an optional sign, point and exponent (for doubles);
// no hexadecimal, no "inf" or "nan", no spaces. A double too small to hold reads as 0.
template <class T>
T parse_num(const std::string& flag, const std::string& v) {
    bool ok = !v.empty();
    T out{};
    if constexpr (std::is_same_v<T, double>) {
        static const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
        ok = ok && std::regex_match(v, decimal);
        if (ok) {
            errno = 0;
            out = std::strtod(v.c_str(), nullptr);
            ok = std::isfinite(out);
        }
    } else {
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        ok = ok && ec == std::errc() && end == v.data() + v.size();
    }
    if (!ok) usage_error(flag + " needs a number, got " + quote_input(v));
    return out;
}

Args parse_args(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string f = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(f + " needs a value");
            std::string v = argv[++i];
            if (v.empty()) usage_error(f + " needs a value, got ''");
            return v;
        };
        if (f == "--headless")
            a.headless = true;
        else if (f == "--editor")
            a.editor = true;
        else if (f == "--demo")
            a.demo = true;
        else if (f == "--data-dir") {
            a.data_dir = value();
        } else if (f == "--scene")
            a.scene = value();
        else if (f == "--frames") {
            const std::string v = value();
            a.frames = parse_num<long long>(f, v);
            if (a.frames < 0) usage_error("--frames needs a count of 0 or more, got " + quote_input(v));
        } else if (f == "--seconds") {
            const std::string v = value();
            a.seconds = parse_num<double>(f, v);
            if (!std::isfinite(a.seconds) || a.seconds < 0)
                usage_error("--seconds needs a finite number of 0 or more, got " + quote_input(v));
        } else if (f == "--seed")
            a.seed = parse_num<unsigned long long>(f, value());
        else if (f == "--pref")
            a.prefs.push_back(value());
        else if (f == "--script")
            a.script = value();
        else if (f == "--state-out")
            a.state_out = value();
        else if (f == "--clock")
            a.clock = value();
        else if (f == "--help" || f == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        else
            usage_error("unknown option " + quote_input(f));
    }
    return a;
}

std::string default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brackenrush";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brackenrush";
}

// Applies one --pref KEY=TYPE:VALUE; false with a reason when malformed.
bool apply_pref(const std::string& spec, std::string& why) {
    size_t eq = spec.find('=');
    size_t colon = eq == std::string::npos ? std::string::npos : spec.find(':', eq);
    if (eq == std::string::npos || colon == std::string::npos || eq == 0) {
        why = "--pref needs KEY=TYPE:VALUE, got " + quote_input(spec);
        return false;
    }
    std::string key = spec.substr(0, eq), type = spec.substr(eq + 1, colon - eq - 1),
                val = spec.substr(colon + 1);
    try {
        size_t used = 0;
        if (type == "int") {
            int v = std::stoi(val, &used);
            if (used != val.size()) throw std::invalid_argument(val);
            engine::Preferences::set_int(key, v);
        } else if (type == "float") {
            float v = std::stof(val, &used);
            if (used != val.size()) throw std::invalid_argument(val);
            if (!std::isfinite(v)) {
                why = "--pref float value must be finite, got " + quote_input(val);
                return false;
            }
            engine::Preferences::set_float(key, v);
        } else if (type == "string") {
            engine::Preferences::set_string(key, val);
        } else {
            why = "--pref type must be int, float or string, got " + quote_input(type);
            return false;
        }
    } catch (...) {
        why = "--pref value " + quote_input(val) + " is not a " + type;
        return false;
    }
    return true;
}

// The state file is checked before the run, so a run never plays to its end only to fail there: a
// regular file or a new one in an existing folder, writable.
std::string state_out_problem(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (std::filesystem::exists(st)) {
        if (!std::filesystem::is_regular_file(st)) return "is not a regular file";
        return ::access(path.c_str(), W_OK) == 0 ? "" : "cannot be written (" + std::string(std::strerror(errno)) + ")";
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) parent = ".";
    if (!std::filesystem::is_directory(parent, ec)) return "is in a folder that does not exist";
    return ::access(parent.c_str(), W_OK) == 0 ? "" : "is in a folder that cannot be written";
}

// What the frames cost, for the benchmarks: the longest frame after the first (the work of a frame, from
// its start to its picture shown, without the wait for the frame rate) and the processor time of the
// whole process (every thread) per frame from the end of the first second on.
struct FrameTimes {
    static constexpr long long kWarmFrames = 60;
    double longest_after_first = 0;
    double cpu_at_warm = -1;
    long long frames_at_warm = 0;

    static double cpu_seconds() {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
        return sec(ru.ru_utime) + sec(ru.ru_stime);
    }
    void frame_done(long long frame, double seconds) {
        if (frame > 1) longest_after_first = std::max(longest_after_first, seconds);
        if (frame == kWarmFrames) {
            cpu_at_warm = cpu_seconds();
            frames_at_warm = frame;
        }
    }
    nlohmann::json to_json(long long frames) const {
        nlohmann::json j;
        j["longest_frame_after_first_ms"] = longest_after_first * 1000;
        if (cpu_at_warm >= 0 && frames > frames_at_warm)
            j["cpu_ms_per_frame"] = (cpu_seconds() - cpu_at_warm) * 1000 / static_cast<double>(frames - frames_at_warm);
        return j;
    }
};

// With BR_FIRST_FRAME_FD set to an open descriptor, one byte is written to it once the first frame has been
// shown (headless: drawn offscreen, as every frame before it), so that a benchmark starting the program
// can time exec to picture; with BR_FIRST_FRAME_SCENE set too, the first frame of that scene.
int first_frame_fd() {
    const char* v = std::getenv("BR_FIRST_FRAME_FD");
    if (!v || !*v) return -1;
    char* end = nullptr;
    const long fd = std::strtol(v, &end, 10);
    return *end == 0 && fd > 2 && fd < 1024 ? static_cast<int>(fd) : -1;
}

bool write_state(const std::string& path, engine::Engine& e, const FrameTimes& times) {
    nlohmann::json j;
    j["scene"] = e.active_scene_name();
    j["frames"] = e.frame_count();
    j["time"] = e.time_state().unscaled_time;
    j["timing"] = times.to_json(static_cast<long long>(e.frame_count()));
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [k, v] : e.preferences().values()) {
        if (auto* i = std::get_if<int>(&v))
            prefs[k] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            prefs[k] = {{"type", "float"}, {"value", *f}};
        else
            prefs[k] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    j["prefs"] = prefs;
    // Every live rigid body's object and world pose (templates left out), in creation order, the floats
    // also as their bits so that two runs can be compared exactly.
    nlohmann::json bodies = nlohmann::json::array();
    auto bits = [](float f) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(f));
        return std::string(hex);
    };
    for (engine::Component* c : e.live_components()) {
        auto* rb = dynamic_cast<engine::Rigidbody2D*>(c);
        if (!rb || !rb->game_object() || rb->is_destroy_pending() || !rb->game_object()->active_in_hierarchy())
            continue;
        const engine::Vec3 p = rb->transform()->position();
        const float r = rb->transform()->rotation();
        bodies.push_back({{"object", rb->game_object()->name()},
                          {"x", p.x},
                          {"y", p.y},
                          {"rotation", r},
                          {"bits", bits(p.x) + " " + bits(p.y) + " " + bits(r)}});
    }
    j["bodies"] = bodies;
    j["log"] = engine::Log::lines();
    std::ofstream out(path);
    if (out) {
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.close();
    }
    if (!out) {
        std::fprintf(stderr, "brackenrush: cannot write the state file %s\n", quote_input(path).c_str());
        return false;
    }
    return true;
}

// SIGTERM, SIGHUP and SIGINT end the game through its quit path (the quit notices, the last commit, the
// state file): the handler only notes the signal, and the main loop ends at its next turn.
volatile std::sig_atomic_t quit_signal = 0;
extern "C" void note_quit_signal(int sig) { quit_signal = sig; }

void install_signal_handlers() {
    // A file-size limit makes a write fail (the store and the log say so) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction sa {};
    sa.sa_handler = note_quit_signal;
    sigemptyset(&sa.sa_mask);
    // A second signal ends the game at once, should the quit path itself hang.
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    install_signal_handlers();
    Args args = parse_args(argc, argv);
    if (!args.state_out.empty())
        if (const std::string why = state_out_problem(args.state_out); !why.empty())
            usage_error("the state file " + quote_input(args.state_out) + " " + why);
    // SDL_VIDEODRIVER names a video driver that needs no display (offscreen, dummy): the window path runs
    // on it as it would on a screen.
    if (!args.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "brackenrush: no display found, running headless\n");
        args.headless = true;
    }

    content::register_all();
    std::string scene = args.scene.empty() ? content::start_scene() : args.scene;
    if (!engine::Engine::has_scene(scene)) usage_error("unknown scene " + quote_input(scene));

    // --clock sets the local wall clock (zone UTC) at start-up; it then runs with the engine's time, so
    // headless runs see their simulated seconds pass on the calendar too.
    if (!args.clock.empty()) {
        auto at = engine::DateTime::parse_iso8601(args.clock);
        if (!at) usage_error("--clock needs YYYY-MM-DDTHH:MM:SS, got " + quote_input(args.clock));
        engine::Clock::set_following_engine(engine::DateTime::from_ticks(at->ticks, false));
    }

    std::optional<std::vector<engine::ScriptRunner::Command>> commands;
    if (!args.script.empty()) {
        std::string err;
        commands = engine::ScriptRunner::parse_file(args.script, err);
        if (!commands) usage_error(err);
    }

    std::string data_dir = args.data_dir.empty() ? default_data_dir() : args.data_dir;
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    {
        std::string probe = data_dir + "/.write-test";
        std::ofstream t(probe);
        if (!t) usage_error("the data folder " + quote_input(data_dir) + " is not writable");
        t.close();
        std::filesystem::remove(probe, ec);
    }
    // One game at a time per data folder: a second one would fight the first over the store.
    const std::string lock_path = data_dir + "/brackenrush.lock";
    const int lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock_fd < 0)
        usage_error("cannot open the lock file " + quote_input(lock_path) + " (" + std::strerror(errno) + ")");
    if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            usage_error("the data folder " + quote_input(data_dir) + " is in use by another running game");
        usage_error("cannot lock the lock file " + quote_input(lock_path) + " (" + std::strerror(errno) + ")");
    }
    engine::Log::set_file(data_dir + "/log.txt");

    engine::EngineOptions opts;
    opts.headless = args.headless;
    opts.data_dir = data_dir;
    opts.in_memory_preferences = false;
    opts.seed = args.seed;
    opts.editor = args.editor;
    engine::Engine eng(opts);
    engine::ModuleHooks hooks = engine::install_modules(eng, args.headless);

    for (const auto& p : args.prefs) {
        std::string why;
        if (!apply_pref(p, why)) usage_error(why);
    }
    eng.preferences().commit();

    engine::ScriptRunner runner(commands ? *commands : std::vector<engine::ScriptRunner::Command>{},
                                {hooks.locate_ui, hooks.capture_screen, hooks.window_input});
    if (args.demo && args.seconds < 0) args.seconds = 10;

    int notify_fd = first_frame_fd();
    const std::string notify_scene = std::getenv("BR_FIRST_FRAME_SCENE") ? std::getenv("BR_FIRST_FRAME_SCENE") : "";
    FrameTimes times;
    eng.load_scene_now(scene);
    while (!eng.quit_requested() && !quit_signal) {
        double now = eng.time_state().unscaled_time;
        if (args.frames >= 0 && static_cast<long long>(eng.frame_count()) >= args.frames) break;
        if (args.seconds >= 0 && now >= args.seconds - 1e-9) break;
        runner.before_frame(now);
        if (!args.headless && hooks.pump_events && !hooks.pump_events()) break;
        double dt = args.headless ? 1.0 / 60.0 : (hooks.frame_pacing ? hooks.frame_pacing() : 1.0 / 60.0);
        const auto t0 = std::chrono::steady_clock::now();
        eng.step_frame(dt);
        const long long frame = static_cast<long long>(eng.frame_count());
        if (notify_fd >= 0) {
            if (args.headless && hooks.draw_offscreen) hooks.draw_offscreen();
            if (notify_scene.empty() || eng.active_scene_name() == notify_scene) {
                const char done = '\n';
                [[maybe_unused]] ssize_t n = ::write(notify_fd, &done, 1);
                ::close(notify_fd);
                notify_fd = -1;
            }
        }
        // The sounds are synthesised while the first screens show, not while the first is made: a clip
        // wanted before the worker reaches it is made on the spot.
        if (frame == 1) content::prepare_sounds_in_background();
        times.frame_done(frame, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        runner.after_frame(eng.time_state().unscaled_time);
    }
    // Headless frames run faster than real time while a game-service reply comes in real time: a run
    // that reached its limit first lets the requests in flight answer (or run into their own timeout),
    // and one more frame take the answer in, so a loaded machine ends a run as an idle one does.
    if (args.headless) {
        bool waited = false;
        for (auto* http = engine::HttpClient::current(); http && http->pending() > 0 && !eng.quit_requested();) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            eng.step_frame(1.0 / 60.0);
            waited = true;
        }
        if (waited && !eng.quit_requested()) eng.step_frame(1.0 / 60.0);
    }
    if (args.demo) {
        std::string shot = data_dir + "/demo.png";
        if (hooks.capture_screen && hooks.capture_screen(shot))
            std::printf("demo screenshot: %s\n", shot.c_str());
        else
            std::printf("demo finished (no screenshot could be written)\n");
    }
    if (quit_signal) engine::Log::info(std::string("quitting on ") + ::sigabbrev_np(quit_signal));
    eng.notify_quit();
    if (!args.state_out.empty() && !write_state(args.state_out, eng, times)) return 1;
    return 0;
}
