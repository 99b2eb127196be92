// The frame drawn offscreen at 1280x720 by the game's own render path (a frame stepped, then drawn as the
// window would draw it), on the race and on the home screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless engine on a scene, warmed up for two seconds; the race with the gas held. A returning
// player: consent answered and the first-visit screens behind them.
struct Scene {
    std::unique_ptr<engine::Engine> eng;
    explicit Scene(const char* name) {
        engine::Log::set_echo(false);
        content::register_all();
        engine::EngineOptions o;
        o.headless = true;
        eng = std::make_unique<engine::Engine>(o);
        engine::install_modules(*eng, true);
        engine::Services::install_fakes();
        engine::Preferences::set_int("result_gdpr", 1);
        engine::Preferences::set_int("tutorial show", 1);
        engine::Preferences::set_int("is_first_bonus aa", 1);
        eng->load_scene_now(name);
        eng->input().key_event(engine::Key::Right, true);
        for (int i = 0; i < 120; ++i) eng->step_frame(kFrame);
        for (int i = 0; i < 3; ++i) engine::RenderSystem::instance()->render_offscreen();
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    const bool home = state.range(0) != 0;
    Scene scene(home ? "Home" : "Level0-1");
    engine::RenderSystem* rs = engine::RenderSystem::instance();
    for (auto _ : state) {
        scene.eng->step_frame(kFrame);
        benchmark::DoNotOptimize(rs->render_offscreen());
    }
    state.SetLabel(home ? "home screen" : "race on Level0-1");
}
// Each repetition starts afresh and measures the same ten seconds (600 frames).
BENCHMARK(BM_OffscreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
