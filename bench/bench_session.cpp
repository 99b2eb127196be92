// Peak memory over a long headless session, in game time: `replays` plays race after race on "Level0-1"
// the way a player does (pedals pressed at random, each run ending at its result screen or given up after
// 200 s, then the result screen's replay), for two hours of game time; `idle` leaves one race standing at
// its start for two hours. Each prints the peak resident memory after the first ten minutes and at the
// end, and the heap in use per replay.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/sound/Sounds.h"
#include "engine/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/race/game_over_GUI.h"
#include "game/race/racing_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSession = 2 * 3600.0;
constexpr double kFirstMinutes = 600.0;

double peak_mb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}
// Heap in use, large blocks that the allocator maps on their own included.
double heap_in_use_mb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool idle = argc > 1 && std::strcmp(argv[1], "idle") == 0;
    engine::Log::set_echo(false);
    auto dir = std::filesystem::temp_directory_path() / ("br-bench-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    content::register_all();
    // As the game sets itself up: a store on disk, the sounds made in the background, desktop services.
    engine::EngineOptions o;
    o.headless = true;
    o.data_dir = dir.string();
    o.in_memory_preferences = false;
    content::prepare_sounds_in_background();
    double first = 0, end = 0, heap_first = 0, heap_end = 0;
    int replays = 0, replays_first = 0;
    {
        engine::Engine eng(o);
        engine::install_modules(eng, true);
        eng.load_scene_now("Level0-1");
        auto game_time = [&] { return eng.time_state().unscaled_time; };
        auto note_first = [&] {
            if (first == 0 && game_time() >= kFirstMinutes) {
                first = peak_mb();
                heap_first = heap_in_use_mb();
                replays_first = replays;
            }
        };
        unsigned draw = 1;
        while (game_time() < kSession) {
            if (idle) {
                eng.step_frame(kFrame);
                note_first();
                continue;
            }
            // One run: every second a new pedal state (gas 7 in 10, brake 2 in 10, none 1 in 10).
            for (int frame = 0; !game::game_over_GUI::Instance && frame < 60 * 200; ++frame) {
                if (frame % 60 == 0) {
                    draw = draw * 1103515245u + 12345u;
                    const unsigned k = (draw >> 16) % 10;
                    eng.input().key_event(engine::Key::Right, k < 7);
                    eng.input().key_event(engine::Key::Left, k >= 7 && k < 9);
                }
                eng.step_frame(kFrame);
                note_first();
            }
            eng.input().key_event(engine::Key::Right, false);
            eng.input().key_event(engine::Key::Left, false);
            for (int i = 0; i < 180; ++i) eng.step_frame(kFrame);
            game::racing_controller::Replay();
            for (int i = 0; i < 120; ++i) eng.step_frame(kFrame);
            ++replays;
            note_first();
        }
        end = peak_mb();
        heap_end = heap_in_use_mb();
    }
    std::filesystem::remove_all(dir);
    const char* k = idle ? "idle" : "session";
    std::printf("%s_first_ten_minutes_peak_mb %.1f\n", k, first);
    std::printf("%s_two_hours_peak_mb %.1f\n", k, end);
    std::printf("%s_peak_growth_mb %.2f\n", k, end - first);
    if (!idle) {
        std::printf("%s_replays %d\n", k, replays);
        const int after = replays - replays_first;
        std::printf("%s_heap_growth_per_replay_kb %.2f\n", k,
                    after > 0 ? (heap_end - heap_first) * 1024.0 / after : 0.0);
    } else {
        std::printf("%s_heap_growth_mb %.2f\n", k, heap_end - heap_first);
    }
    return 0;
}
