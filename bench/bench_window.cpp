// The game in a window under a virtual display (Xvfb), measured from outside: the processor time per frame
// at 60 frames a second on the race and on the home screen, the start-up to the first frame shown, and
// the longest frame after the first over a whole loop (home, garage, race, result, home), in the window
// and headless. Without Xvfb it prints one line saying so and succeeds.
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/Spawn.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        fs::path candidate = fs::path(p.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

using testsupport::VirtualDisplay;

nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

double timing(const nlohmann::json& state, const char* key) {
    if (state.is_discarded() || !state.contains("timing") || !state["timing"].contains(key)) return -1;
    return state["timing"][key].get<double>();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window PATH_TO_BRACKENRUSH\n");
        return 2;
    }
    const std::string exe = argv[1];
    const fs::path dir = fs::temp_directory_path() / ("br-bench-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string d = dir.string();
    const std::vector<std::string> returning = {"--pref", "result_gdpr=int:1", "--pref", "tutorial show=int:1",
                                                "--pref", "is_first_bonus aa=int:1"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    write(d + "/drive.txt", "at 0 press Right\n");
    // The loop: home, the garage, play, the gas held to the first flag, the chest, the result, home again.
    write(d + "/loop.txt",
          "at 1 click item_garage\n"
          "at 2 click play_btn\n"
          "at 2.5 press Right\n"
          "at 30 release Right\n"
          "at 32 click open_chest_btn\n"
          "at 34 click ok_btn\n"
          "at 36 click home_btn\n");
    const std::vector<std::string> loop = {"--seconds", "39", "--script", d + "/loop.txt"};

    // Headless first: the loop's longest frame does not need a display.
    {
        fs::create_directories(d + "/loop-headless");
        bench::run(exe, with(with({"--headless", "--data-dir", d + "/loop-headless", "--state-out",
                                   d + "/loop-headless.json"},
                                  returning),
                             loop));
        std::printf("headless_loop_longest_frame_after_first_ms %.1f\n",
                    timing(read_json(d + "/loop-headless.json"), "longest_frame_after_first_ms"));
    }

    const std::string xvfb = find_on_path("Xvfb");
    if (xvfb.empty()) {
        std::printf("window: skipped, Xvfb is not installed\n");
        fs::remove_all(dir);
        return 0;
    }
    VirtualDisplay display(xvfb);
    if (display.name.empty()) {
        std::printf("window: skipped, Xvfb did not start\n");
        fs::remove_all(dir);
        return 0;
    }
    // The window's own display, no sound device, and the renderer SDL picks.
    const std::vector<std::string> env = {"DISPLAY=" + display.name, "SDL_AUDIODRIVER=dummy"};

    // Processor time per frame after the first second (every thread of the process), over 8 s at 60 fps.
    auto cpu_per_frame = [&](const std::string& name, std::vector<std::string> args) {
        std::vector<double> ms;
        for (int i = 0; i < 3; ++i) {
            const std::string folder = d + "/" + name + std::to_string(i);
            fs::create_directories(folder);
            bench::run(exe, with({"--data-dir", folder, "--seconds", "8", "--state-out", folder + ".json"}, args),
                       env);
            const double v = timing(read_json(folder + ".json"), "cpu_ms_per_frame");
            if (v >= 0) ms.push_back(v);
        }
        return bench::spread(ms);
    };
    auto race = cpu_per_frame("race", {"--scene", "Level0-1", "--script", d + "/drive.txt"});
    auto home = cpu_per_frame("home", returning);
    std::printf("window_cpu_ms_per_frame_race %.2f %.2f %.2f\n", race.min, race.median, race.max);
    std::printf("window_cpu_ms_per_frame_home %.2f %.2f %.2f\n", home.min, home.median, home.max);

    // Exec to the first frame presented in the window.
    auto first_frame = [&](const std::string& name, std::vector<std::string> args, const std::string& scene) {
        std::vector<double> ms;
        for (int i = 0; i < 5; ++i) {
            const std::string folder = d + "/" + name + std::to_string(i);
            fs::create_directories(folder);
            auto r = bench::run(exe, with({"--data-dir", folder, "--frames", "3"}, args), env, &scene);
            if (r.first_frame_seconds >= 0) ms.push_back(r.first_frame_seconds * 1000);
        }
        return bench::spread(ms);
    };
    auto start = first_frame("start", {}, "");
    auto home_start = first_frame("home-start", returning, "Home");
    std::printf("window_startup_start_scene_ms %.1f %.1f %.1f\n", start.min, start.median, start.max);
    std::printf("window_startup_returning_home_ms %.1f %.1f %.1f\n", home_start.min, home_start.median,
                home_start.max);

    fs::create_directories(d + "/loop-window");
    bench::run(exe, with(with({"--data-dir", d + "/loop-window", "--state-out", d + "/loop-window.json"}, returning),
                         loop),
               env);
    std::printf("window_loop_longest_frame_after_first_ms %.1f\n",
                timing(read_json(d + "/loop-window.json"), "longest_frame_after_first_ms"));
    fs::remove_all(dir);
    return 0;
}
