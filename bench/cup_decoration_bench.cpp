// The cup decoration scene: the snapshot of the decorated cup against one
// drawn frame, a frame of the decorated cup, the cost of a fast painted stroke per frame, and the scene's
// logic per frame, each as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "game/Game.h"
#include "pictures/CaptureImage.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using fv::bench::kBudgetMs;
const std::string kPopUps = "Canvas/PopUps/";

using fv::bench::Clock;
using fv::bench::msSince;

// The scene settled, with a pattern and two stickers on the cup.
void decoratedCup(fv::Driver& d) {
    fv::bench::bootGame();
    d.step();
    fv::World::get().loadScene("CupDecoration");
    d.runFor(2.5);
    d.tap("Canvas/BottomBar/ButtonPattern");
    d.runFor(0.7);
    d.tap(kPopUps + "PopUpPatterns/AnimationHolder/Body/ContentHolder/ButtonPattern3");
    d.runFor(0.7);
    for (int n : {2, 7}) {
        d.tap("Canvas/BottomBar/ButtonStickers");
        d.runFor(0.7);
        d.tap(kPopUps + "PopUpStickers/AnimationHolder/Body/ContentHolder/ButtonSticker" + std::to_string(n));
        d.runFor(0.7);
    }
}

bool openRenderer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (fv::Renderer::open(1080, 1920, false, false, err)) return true;
    state.SkipWithError(err.c_str());
    return false;
}

void BM_CupSnapshot(benchmark::State& state) {
    if (!openRenderer(state)) return;
    fv::Driver d;
    decoratedCup(d);
    fv::Texture2D pixels(1, 1);
    auto f0 = Clock::now();
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) {
        fv::Renderer::invalidate();  // drawn in full, as when something changes
        fv::Renderer::drawFrame();
        fv::Renderer::readPixels(pixels);  // waits for the GPU: the whole frame
    }
    double frameMs = msSince(f0) / kFrames;
    auto t0 = Clock::now();
    for (auto _ : state) fv::CaptureImage::Instance->ScreenshotCup();
    double shotMs = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["snapshot_per_frame"] = shotMs / frameMs;
    fv::Engine::shutdown();
    fv::Renderer::close();
}

// One frame of the decorated cup drawn in full (as when something changes),
// with the pattern chooser open (`state.range(0)` 1) or closed: its time and
// the pixels it draws, in screens.
void BM_DecoratedCupFrame(benchmark::State& state) {
    if (!openRenderer(state)) return;
    fv::Driver d;
    decoratedCup(d);
    if (state.range(0)) {
        d.tap("Canvas/BottomBar/ButtonPattern");
        d.runFor(0.7);
    }
    fv::Texture2D pixels(1, 1);
    for (auto _ : state) {
        fv::Renderer::invalidate();
        fv::Renderer::drawFrame();
        fv::Renderer::readPixels(pixels);  // waits for the GPU: the whole frame
    }
    state.counters["screens_drawn"] = fv::Renderer::pixelsDrawn();
    state.counters["screens_target"] = 2.5;
    state.counters["draw_calls"] = fv::Renderer::drawCalls();
    fv::Engine::shutdown();
    fv::Renderer::close();
}

// A finger sweeping to and fro across the cup by big jumps, one per frame.
void BM_FastStrokeFrame(benchmark::State& state) {
    fv::Driver d;
    decoratedCup(d);
    d.tap("Canvas/BottomBar/ButtonPaint");
    d.runFor(0.7);
    fv::GameObject* cup = fv::World::get().find("Canvas/Cup");
    fv::Vec3 c = cup->transform().position();
    float unit = cup->transform().localScale().x / 140;  // world units per UI unit of the cup's layout
    auto at = [&](float x, float y) {
        return fv::Driver::screenOfWorld({c.x + x * unit, c.y + y * unit, 0});
    };
    d.press(at(-120, -220));
    d.step();
    int i = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        float t = static_cast<float>(i++ % 8) / 7.0f;
        float x = (i / 8) % 2 ? 120 - 240 * t : -120 + 240 * t;
        d.move(at(x, -220 + 60 * t));
        d.step();
    }
    double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["budget_share_%"] = 100.0 * ms / kBudgetMs;
    state.counters["target_%"] = 2;
    d.release(at(0, 0));
    fv::Engine::shutdown();
}

void BM_LogicFrame_CupDecoration(benchmark::State& state) {
    fv::Driver d;
    decoratedCup(d);
    auto t0 = Clock::now();
    for (auto _ : state) d.step();
    double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["budget_share_%"] = 100.0 * ms / kBudgetMs;
    fv::Engine::shutdown();
}

}  // namespace

BENCHMARK(BM_CupSnapshot)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DecoratedCupFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ArgName("patterns_open")
    ->Arg(0)
    ->Arg(1);
BENCHMARK(BM_FastStrokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrame_CupDecoration)->Unit(benchmark::kMicrosecond);
