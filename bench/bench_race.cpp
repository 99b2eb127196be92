// Frame cost of a race, against Box2D stepping the same world; headless speed; preference store cost.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "engine/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/CairoPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/services/Services.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless engine on "Level0-1" with the gas held, warmed up for two seconds of driving.
struct Race {
    std::unique_ptr<engine::Engine> eng;
    explicit Race(bool render) {
        engine::Log::set_echo(false);
        content::register_all();
        engine::EngineOptions o;
        o.headless = true;
        eng = std::make_unique<engine::Engine>(o);
        engine::install_modules(*eng, true);
        engine::Services::install_fakes();
        eng->load_scene_now("Level0-1");
        eng->input().key_event(engine::Key::Right, true);
        for (int i = 0; i < 120; ++i) eng->step_frame(kFrame);
        if (auto* rs = engine::RenderSystem::instance()) rs->render_every_frame = render;
    }
};

// Seconds taken by n frames. Kept out of line so that a profiler can collect this function alone
// (valgrind --tool=callgrind --toggle-collect='*drive_frames*').
[[gnu::noinline]] double drive_frames(engine::Engine& eng, int n) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) eng.step_frame(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RaceFrame(benchmark::State& state) {
    Race race(state.range(0) != 0);
    for (auto _ : state) race.eng->step_frame(kFrame);
    state.SetLabel(state.range(0) ? "logic+physics+offscreen render" : "logic+physics");
}
// Each repetition drives a fresh race for the same ten seconds (600 frames), so every run measures the
// same stretch of driving, well before the first flag.
BENCHMARK(BM_RaceFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Drawing the 1280x720 race frame in software, with the game's painter (anti-aliased: the engine's own
// scan converter for the shapes, Cairo for images and text) and, in the same run, with SDL's own
// software renderer as the game drew before: each iteration steps one frame and draws it into the painter.
void BM_RaceFrameDraw(benchmark::State& state) {
    Race race(false);
    const bool sdl = state.range(0) == 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Painter> painter;
    if (sdl) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<engine::SdlPainter>(renderer);
    } else {
        painter = std::make_unique<engine::CairoPainter>(1280, 720);
    }
    for (auto _ : state) {
        race.eng->step_frame(kFrame);
        engine::RenderSystem::draw_frame(*painter);
        if (sdl) {
            SDL_RenderFlush(renderer);
            static_cast<engine::SdlPainter&>(*painter).end_frame();
        } else {
            static_cast<engine::CairoPainter&>(*painter).end_frame();
        }
    }
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    state.SetLabel(sdl ? "SDL software renderer" : "Cairo painter");
}
BENCHMARK(BM_RaceFrameDraw)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Race frames against the Box2D steps they contain: ten seconds of frames (600, with 500 fixed steps),
// timing the game's own calls of Box2D's step inside them. Both figures come from the very same stretch
// of driving, so their ratio is what the game adds around the physics, whatever the machine's speed.
// One repetition is one fresh race; min, median and max are taken over the repetitions.
void BM_RaceOverBox2D(benchmark::State& state) {
    for (auto _ : state) {
        Race race(false);
        engine::Physics2D* physics = engine::Physics2D::instance();
        physics->time_steps = true;
        physics->reset_step_clock();
        const double game = drive_frames(*race.eng, 600);
        const double box2d = physics->step_seconds();
        physics->time_steps = false;
        state.counters["ratio"] = game / box2d;
        state.counters["frame_us"] = game * 1e6 / 600;
        state.counters["box2d_us_per_frame"] = box2d * 1e6 / 600;
        state.counters["steps"] = static_cast<double>(physics->steps_timed());
    }
}
double min_of(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double max_of(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
BENCHMARK(BM_RaceOverBox2D)
    ->Iterations(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", min_of)
    ->ComputeStatistics("max", max_of)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// What a race frame costs per collider: the same ten seconds of driving with and without extra colliders
// that never touch the vehicle, measured back to back in one run. Extra kind 0 is 1,000 static trigger
// boxes high above the track; kind 1 is 800 coins cloned from the race's coin template far behind the
// start, where they snap to the ground and wait (each one a trigger, a spinning picture and two updates).
constexpr int kExtraTriggers = 1000;
constexpr int kExtraCoins = 800;

int add_extra_colliders(int kind) {
    if (kind == 0) {
        for (int i = 0; i < kExtraTriggers; ++i) {
            auto* g = engine::GameObject::create("ExtraTrigger");
            g->transform()->set_position(
                {static_cast<float>(i % 100) * 3.f, 400.f + static_cast<float>(i / 100) * 3.f, 0});
            auto* box = g->add_component<engine::BoxCollider2D>();
            box->set_size({1, 1});
            box->set_is_trigger(true);
        }
        return kExtraTriggers;
    }
    engine::GameObject* coin = engine::Resources::load("vesk/prefab/racing/spawn/coin");
    if (!coin) return 0;
    for (int i = 0; i < kExtraCoins; ++i)
        engine::instantiate(coin, {-100.f - static_cast<float>(i) * 2.f, 20.f, 0}, 0, nullptr);
    return kExtraCoins;
}

double race_frames_us(int extra_kind, int* extra_count) {
    Race race(false);
    if (extra_kind >= 0) *extra_count = add_extra_colliders(extra_kind);
    // A few frames for the extras to wake, start and settle.
    for (int i = 0; i < 10; ++i) race.eng->step_frame(kFrame);
    return drive_frames(*race.eng, 600) * 1e6 / 600;
}

void BM_RaceFrameExtraColliders(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    int count = 0;
    for (auto _ : state) {
        int unused = 0;
        double base = race_frames_us(-1, &unused);
        double loaded = race_frames_us(kind, &count);
        state.counters["base_us_per_frame"] = base;
        state.counters["extra_us_per_frame"] = loaded - base;
        state.counters["ns_per_collider_per_frame"] = count > 0 ? (loaded - base) * 1000.0 / count : 0;
    }
    state.SetLabel(kind == 0 ? "1,000 static trigger colliders" : "800 coin clones");
}
BENCHMARK(BM_RaceFrameExtraColliders)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Simulated seconds per wall second over a 60 s drive, drawing nothing (no frame is captured).
void BM_HeadlessSpeed(benchmark::State& state) {
    for (auto _ : state) {
        Race race(false);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 3600; ++i) race.eng->step_frame(kFrame);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["sim_seconds_per_wall_second"] = 60.0 / wall;
    }
}
BENCHMARK(BM_HeadlessSpeed)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame that changes ten keys: the per-frame SQLite transaction.
void BM_PrefsFrameTenWrites(benchmark::State& state) {
    engine::Log::set_echo(false);
    auto dir = std::filesystem::temp_directory_path() / ("br-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::EngineOptions o;
    o.data_dir = dir.string();
    o.in_memory_preferences = false;
    engine::Engine eng(o);
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) engine::Preferences::set_int("key" + std::to_string(k), ++n);
        eng.step_frame(kFrame);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFrameTenWrites)->Unit(benchmark::kMicrosecond);

void BM_Prefs10000Reads(benchmark::State& state) {
    engine::Log::set_echo(false);
    engine::EngineOptions o;
    engine::Engine eng(o);
    for (int k = 0; k < 100; ++k) engine::Preferences::set_int("key" + std::to_string(k), k);
    std::string keys[100];
    for (int k = 0; k < 100; ++k) keys[k] = "key" + std::to_string(k);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < 10000; ++i) sum += engine::Preferences::get_int(keys[i % 100]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Prefs10000Reads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
