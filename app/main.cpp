// brackenrush: the game in a window, or headless for tests, CI and benchmarks.
#include <fcntl.h>
#include <sys/file.h>

#include <bit>
#include <chrono>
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

[[noreturn]] void usage_error(const std::string& why) {
    std::fprintf(stderr, "brackenrush: %s\n", why.c_str());
    std::fprintf(
        stderr,
        "usage: brackenrush [--headless] [--data-dir DIR] [--scene NAME] [--frames N] [--seconds S]\n"
        "                   [--seed N] [--editor] [--pref KEY=TYPE:VALUE]... [--script FILE]\n"
        "                   [--state-out FILE] [--clock YYYY-MM-DDTHH:MM:SS] [--demo]\n");
    std::exit(2);
}

template <class T>
T parse_num(const std::string& flag, const std::string& v) {
    try {
        size_t used = 0;
        T out;
        if constexpr (std::is_same_v<T, double>)
            out = std::stod(v, &used);
        else
            out = static_cast<T>(std::stoll(v, &used));
        if (used != v.size()) throw std::invalid_argument(v);
        return out;
    } catch (...) {
        usage_error(flag + " needs a number, got " + quote_input(v));
    }
}

Args parse_args(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string f = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(f + " needs a value");
            return argv[++i];
        };
        if (f == "--headless")
            a.headless = true;
        else if (f == "--editor")
            a.editor = true;
        else if (f == "--demo")
            a.demo = true;
        else if (f == "--data-dir") {
            a.data_dir = value();
            if (a.data_dir.empty()) usage_error("--data-dir needs a folder, got ''");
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
        else if (f == "--help" || f == "-h")
            usage_error("help");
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

void write_state(const std::string& path, engine::Engine& e) {
    nlohmann::json j;
    j["scene"] = e.active_scene_name();
    j["frames"] = e.frame_count();
    j["time"] = e.time_state().unscaled_time;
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
    if (!out) {
        std::fprintf(stderr, "brackenrush: cannot write the state file %s\n", path.c_str());
        return;
    }
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Args args = parse_args(argc, argv);
    if (!args.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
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
        std::error_code ec;
        if (std::filesystem::is_directory(args.script, ec))
            usage_error("--script needs a file, got the folder " + quote_input(args.script));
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
    const int lock_fd = ::open((data_dir + "/brackenrush.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_fd < 0 || ::flock(lock_fd, LOCK_EX | LOCK_NB) != 0)
        usage_error("the data folder " + quote_input(data_dir) + " is in use by another running game");
    engine::Log::set_file(data_dir + "/log.txt");

    engine::EngineOptions opts;
    opts.headless = args.headless;
    opts.data_dir = data_dir;
    opts.in_memory_preferences = false;
    opts.seed = args.seed;
    opts.editor = args.editor;
    // The sounds are synthesised while the first scenes load and play.
    content::prepare_sounds_in_background();
    engine::Engine eng(opts);
    engine::ModuleHooks hooks = engine::install_modules(eng, args.headless);

    for (const auto& p : args.prefs) {
        std::string why;
        if (!apply_pref(p, why)) usage_error(why);
    }
    eng.preferences().commit();

    engine::ScriptRunner runner(commands ? *commands : std::vector<engine::ScriptRunner::Command>{},
                                {hooks.locate_ui, hooks.capture_screen});
    if (args.demo && args.seconds < 0) args.seconds = 10;

    eng.load_scene_now(scene);
    while (!eng.quit_requested()) {
        double now = eng.time_state().unscaled_time;
        if (args.frames >= 0 && static_cast<long long>(eng.frame_count()) >= args.frames) break;
        if (args.seconds >= 0 && now >= args.seconds - 1e-9) break;
        runner.before_frame(now);
        if (!args.headless && hooks.pump_events && !hooks.pump_events()) break;
        double dt = args.headless ? 1.0 / 60.0 : (hooks.frame_pacing ? hooks.frame_pacing() : 1.0 / 60.0);
        eng.step_frame(dt);
        runner.after_frame(eng.time_state().unscaled_time);
    }
    if (args.demo) {
        std::string shot = data_dir + "/demo.png";
        if (hooks.capture_screen && hooks.capture_screen(shot))
            std::printf("demo screenshot: %s\n", shot.c_str());
        else
            std::printf("demo finished (no screenshot could be written)\n");
    }
    eng.notify_quit();
    if (!args.state_out.empty()) write_state(args.state_out, eng);
    return 0;
}
