// Logic cost per frame of the shell's scenes (no drawing), drawing cost of a
// frame, and how fast a whole headless drink runs against the wall clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "autoplay/Autoplay.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using fv::bench::kBudgetMs;

void enter(fv::Driver& d, const std::string& scene) {
    fv::bench::bootGame();
    d.step();
    fv::World::get().loadScene(scene);
    d.runFor(3.0);  // settled: curtain open, start-up sequences done
}

void logicFrame(benchmark::State& state, const std::string& scene) {
    fv::Driver d;
    enter(d, scene);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) d.step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["budget_share_%"] = 100.0 * ms / static_cast<double>(state.iterations()) / kBudgetMs;
    fv::Engine::shutdown();
}

// One frame drawn by llvmpipe through the offscreen driver.
void drawFrame(benchmark::State& state, const std::string& scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (!fv::Renderer::open(1080, 1920, false, false, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    fv::Driver d;
    enter(d, scene);
    // Reading the picture back waits for the GPU, so the time is the whole frame
    // (plus the read-back itself). Every frame is drawn in full, as when
    // something on screen changes.
    fv::Texture2D pixels(1, 1);
    for (auto _ : state) {
        fv::Renderer::invalidate();
        fv::Renderer::drawFrame();
        fv::Renderer::readPixels(pixels);
    }
    state.counters["draw_calls"] = fv::Renderer::drawCalls();
    state.counters["texture_switches"] = fv::Renderer::textureSwitches();
    state.counters["screens_drawn"] = fv::Renderer::pixelsDrawn();
    state.counters["screens_target"] = 2.5;
    fv::Engine::shutdown();
    fv::Renderer::close();
}

// Drinks made by the scripted player, without drawing, or (`state.range(0)`
// 1) with the hidden renderer open for the game's own pictures, as the
// command line's headless autoplay runs.
void BM_HeadlessDrink(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    if (drawing) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        if (!fv::Renderer::open(1080, 1920, false, false, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
    }
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        fv::bench::bootGame();
        fv::Driver d;
        auto t0 = std::chrono::steady_clock::now();
        fv::Autoplay player(d, {1, 1, {}, {}});
        bool ok = player.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += fv::Time::unscaledTime();
        fv::Engine::shutdown();
        if (!ok) state.SkipWithError("autoplay did not come home");
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["target_x"] = 500;
    if (drawing) fv::Renderer::close();
}

}  // namespace

BENCHMARK(BM_HeadlessDrink)->Unit(benchmark::kMillisecond)->Iterations(3)->ArgName("drawing")->Arg(0)->Arg(1);

// Every scene a child sees, settled and idle: logic per frame, and one drawn frame.
int main(int argc, char** argv) {
    const char* scenes[] = {"HomeScene", "CupDecoration", "SelectFlavor",    "MakeIce",
                            "CutFruit",  "MixSlush",      "SlushDecoration", "DrinkSlush"};
    for (const char* scene : scenes) {
        std::string name = scene;
        benchmark::RegisterBenchmark(("BM_LogicFrame/" + name).c_str(), [name](benchmark::State& s) {
            logicFrame(s, name);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DrawFrame/" + name).c_str(),
                                     [name](benchmark::State& s) { drawFrame(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
