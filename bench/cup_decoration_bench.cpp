// The cup decoration scene: the snapshot of the decorated cup against one
// drawn frame, the cost of a fast painted stroke per frame, and the scene's
// logic per frame, each as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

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

constexpr double kBudgetMs = 1000.0 / 60.0;
const std::string kPopUps = "Canvas/PopUps/";

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The scene settled, with a pattern and two stickers on the cup.
void decoratedCup(fv::Driver& d) {
    static std::string dir = [] {
        char tmpl[] = "/tmp/frostivo-bench-XXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    fv::Log::SetOutputEnabled(false);
    fv::ResetGameState();
    fv::AudioBackend::Set(std::make_unique<fv::RecordingAudio>());
    fv::EngineOptions o;
    o.assetDir = FV_ASSET_DIR;
    o.generatedDir = FV_GENERATED_DIR;
    o.dataDir = dir;
    o.registerGame = fv::RegisterGame;
    fv::Engine::Boot(o);
    d.Step();
    fv::World::Get().LoadScene("CupDecoration");
    d.RunFor(2.5);
    d.Tap("Canvas/BottomBar/ButtonPattern");
    d.RunFor(0.7);
    d.Tap(kPopUps + "PopUpPatterns/AnimationHolder/Body/ContentHolder/ButtonPattern3");
    d.RunFor(0.7);
    for (int n : {2, 7}) {
        d.Tap("Canvas/BottomBar/ButtonStickers");
        d.RunFor(0.7);
        d.Tap(kPopUps + "PopUpStickers/AnimationHolder/Body/ContentHolder/ButtonSticker" + std::to_string(n));
        d.RunFor(0.7);
    }
}

bool openRenderer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (fv::Renderer::Open(1080, 1920, false, false, err)) return true;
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
        fv::Renderer::DrawFrame();
        fv::Renderer::ReadPixels(pixels);  // waits for the GPU: the whole frame
    }
    double frameMs = msSince(f0) / kFrames;
    auto t0 = Clock::now();
    for (auto _ : state) fv::CaptureImage::Instance->ScreenshotCup();
    double shotMs = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["snapshot_per_frame"] = shotMs / frameMs;
    fv::Engine::Shutdown();
    fv::Renderer::Close();
}

// A finger sweeping to and fro across the cup by big jumps, one per frame.
void BM_FastStrokeFrame(benchmark::State& state) {
    fv::Driver d;
    decoratedCup(d);
    d.Tap("Canvas/BottomBar/ButtonPaint");
    d.RunFor(0.7);
    fv::GameObject* cup = fv::World::Get().Find("Canvas/Cup");
    fv::Vec3 c = cup->transform().position();
    float unit = cup->transform().localScale().x / 140;  // world units per UI unit of the cup's layout
    auto at = [&](float x, float y) {
        return fv::Driver::ScreenOfWorld({c.x + x * unit, c.y + y * unit, 0});
    };
    d.Press(at(-120, -220));
    d.Step();
    int i = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        float t = static_cast<float>(i++ % 8) / 7.0f;
        float x = (i / 8) % 2 ? 120 - 240 * t : -120 + 240 * t;
        d.Move(at(x, -220 + 60 * t));
        d.Step();
    }
    double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["budget_share_%"] = 100.0 * ms / kBudgetMs;
    d.Release(at(0, 0));
    fv::Engine::Shutdown();
}

void BM_LogicFrame_CupDecoration(benchmark::State& state) {
    fv::Driver d;
    decoratedCup(d);
    auto t0 = Clock::now();
    for (auto _ : state) d.Step();
    double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["budget_share_%"] = 100.0 * ms / kBudgetMs;
    fv::Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_CupSnapshot)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FastStrokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrame_CupDecoration)->Unit(benchmark::kMicrosecond);
