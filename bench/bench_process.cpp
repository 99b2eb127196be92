// Start-up time to the first frame and peak memory of the executable, measured from outside the process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long max_rss_kb = 0;
    int status = -1;
};

Run run(const std::string& exe, std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ) != 0) return r;
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.max_rss_kb = ru.ru_maxrss;
    r.status = status;
    posix_spawn_file_actions_destroy(&fa);
    return r;
}

double best_of(const std::string& exe, const std::vector<std::string>& args, int n) {
    double best = 1e9;
    for (int i = 0; i < n; ++i) best = std::min(best, run(exe, args).seconds);
    return best;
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
    double start_scene = best_of(exe, {"--headless", "--data-dir", d, "--frames", "1"}, 7);
    // A returning player: the consent answered and the first-visit screens behind them, so the boot scene
    // leads through the main scene to the home screen; measured to the home screen's first frame.
    std::string returning_dir = d + "/returning";
    std::filesystem::create_directories(returning_dir);
    double returning =
        best_of(exe,
                {"--headless", "--data-dir", returning_dir, "--frames", "3", "--pref", "result_gdpr=int:1",
                 "--pref", "tutorial show=int:1", "--pref", "is_first_bonus aa=int:1"},
                7);
    double race_scene =
        best_of(exe, {"--headless", "--data-dir", d, "--scene", "Level0-1", "--frames", "1"}, 7);
    Run drive = run(
        exe, {"--headless", "--data-dir", d, "--scene", "Level0-1", "--seconds", "60", "--script", script});
    std::printf("startup_to_first_frame_start_scene_ms %.1f\n", start_scene * 1000);
    std::printf("startup_to_first_frame_returning_home_ms %.1f\n", returning * 1000);
    std::printf("startup_to_first_frame_Level0-1_ms %.1f\n", race_scene * 1000);
    std::printf("drive_60s_wall_seconds %.3f\n", drive.seconds);
    std::printf("drive_60s_peak_rss_mb %.1f\n", static_cast<double>(drive.max_rss_kb) / 1024.0);
    std::filesystem::remove_all(dir);
    return 0;
}
