// A gallery save in the drink scene (capture at 1080 x 1920, PNG encode, the
// write to the app's album and the copy to the gallery's) against one drawn
// frame of the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

using fv::bench::msSince;

void BM_GallerySave(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (!fv::Renderer::open(1080, 1920, false, false, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    char tmpl[] = "/tmp/frostivo-bench-save-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    fv::bench::bootGame(dir + "/data", dir + "/gallery");
    fv::Driver d;
    d.Step();
    fv::World::get().loadScene("DrinkSlush");
    d.runFor(3.0);

    // One drawn frame of the scene, the yardstick.
    fv::Texture2D pixels(1, 1);
    auto f0 = std::chrono::steady_clock::now();
    const int frames = 5;
    for (int i = 0; i < frames; ++i) {
        fv::Renderer::invalidate();  // drawn in full, as when something changes
        fv::Renderer::drawFrame();
        fv::Renderer::readPixels(pixels);
    }
    double frameMs = msSince(f0) / frames;

    double saveMs = 0, longestFrameMs = 0, captureMs = 0;
    bool saved = true;
    for (auto _ : state) {
        fv::CaptureImage* capture = fv::CaptureImage::Instance;
        auto t0 = std::chrono::steady_clock::now();
        capture->btnSaveCick();  // the capture
        double pressMs = msSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        d.Step();  // the frame in which the host runs the save
        double stepMs = msSince(t1);
        saveMs += pressMs + stepMs;
        captureMs += pressMs;
        longestFrameMs = std::max({longestFrameMs, pressMs, stepMs});
        saved = saved && capture->lastSave.result == fv::PictureSave::Result::Saved;
        state.PauseTiming();
        d.runFor(1.5);
        state.ResumeTiming();
    }
    if (!saved) state.SkipWithError("a save did not land in the gallery");
    double perSave = saveMs / static_cast<double>(state.iterations());
    state.counters["save_ms"] = perSave;
    state.counters["frame_ms"] = frameMs;
    state.counters["capture_ms"] = captureMs / static_cast<double>(state.iterations());
    state.counters["save_per_frame"] = frameMs > 0 ? perSave / frameMs : 0;
    state.counters["longest_frame_ms"] = longestFrameMs;
    fv::Engine::shutdown();
    fv::Renderer::close();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_GallerySave)->Unit(benchmark::kMillisecond)->Iterations(5);
