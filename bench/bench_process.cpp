// Start-up time to the first frame and peak memory of the executable, measured from outside the process.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Spawn.h"

namespace {

using bench::Run;
using bench::run;

// Exec to the first frame shown (of `scene`, or the first of all), over n runs: min, median and max in ms.
bench::Spread first_frame_ms(const std::string& exe, const std::vector<std::string>& args,
                             const std::string& scene, int n) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        Run r = run(exe, args, {}, &scene);
        if (r.first_frame_seconds >= 0) ms.push_back(r.first_frame_seconds * 1000);
    }
    return bench::spread(ms);
}

void print(const char* key, const bench::Spread& s) {
    std::printf("%s %.1f %.1f %.1f\n", key, s.min, s.median, s.max);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_process PATH_TO_BRACKENRUSH\n");
        return 2;
    }
    std::string exe = argv[1];
    auto dir = std::filesystem::temp_directory_path() / ("br-bench-process-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string d = dir.string();
    std::string script = d + "/drive.txt";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("at 0 press Right\n", f);
        std::fclose(f);
    }
    // Each start-up is timed from exec to its first frame drawn (headless, drawn offscreen as the window
    // would show it), the process's exit not included.
    auto start_scene = first_frame_ms(exe, {"--headless", "--data-dir", d, "--frames", "1"}, "", 9);
    // A returning player: the consent answered and the first-visit screens behind them, so the boot scene
    // leads through the main scene to the home screen; measured to the home screen's first frame.
    std::string returning_dir = d + "/returning";
    std::filesystem::create_directories(returning_dir);
    auto returning = first_frame_ms(exe,
                                    {"--headless", "--data-dir", returning_dir, "--frames", "3", "--pref",
                                     "result_gdpr=int:1", "--pref", "tutorial show=int:1", "--pref",
                                     "is_first_bonus aa=int:1"},
                                    "Home", 9);
    auto race_scene =
        first_frame_ms(exe, {"--headless", "--data-dir", d, "--scene", "Level0-1", "--frames", "1"}, "", 9);
    Run drive = run(
        exe, {"--headless", "--data-dir", d, "--scene", "Level0-1", "--seconds", "60", "--script", script});
    print("startup_to_first_frame_start_scene_ms", start_scene);
    print("startup_to_first_frame_returning_home_ms", returning);
    print("startup_to_first_frame_Level0-1_ms", race_scene);
    std::printf("drive_60s_wall_seconds %.3f\n", drive.seconds);
    std::printf("drive_60s_peak_rss_mb %.1f\n", static_cast<double>(drive.max_rss_kb) / 1024.0);
    std::filesystem::remove_all(dir);
    return 0;
}
