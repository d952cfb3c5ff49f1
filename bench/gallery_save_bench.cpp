// A gallery save in the drink scene at 1080 x 1920, timed as the player sees
// it: every whole frame from the press of the save button (the picture's
// bands, a frame each, the scene's logic, drawing) until the message pop-up
// is up, while the PNG encode and both writes run off the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "pictures/CaptureImage.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "shell/MenuManager.h"

namespace {

using fv::bench::Clock;
using fv::bench::msSince;

constexpr double kLongestFrameTargetMs = 50;
constexpr double kPressToMessageTargetMs = 150;

// One frame as a window has it: the engine's frame, then the drawing,
// finished on the device (a one-pixel read waits for it). A frame that draws
// what the last one did is kept, as a window keeps it: it is not read, since
// reading a kept frame draws it again.
double timedFrame(fv::Driver& d, fv::Texture2D& pixel) {
    auto t0 = Clock::now();
    d.step();
    if (fv::Renderer::drawFrame()) fv::Renderer::readPixels(pixel);
    return msSince(t0);
}

// A window shows a frame each display refresh (60 Hz): a frame done sooner
// waits for the next one, while the files are written off the main thread.
void waitForTheNextRefresh(double frameMs) {
    constexpr double kRefreshMs = 1000.0 / 60;
    if (frameMs < kRefreshMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kRefreshMs - frameMs));
}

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
    // Real frames: the driver does not wait for the save's files.
    d.setWaitsForFileWork(false);
    d.step();
    fv::World::get().loadScene("DrinkSlush");
    d.runFor(3.0);

    // The yardstick: a frame of the scene drawn in full, as when something changes.
    fv::Texture2D pixel(1, 1);
    double frameMs = 0;
    const int yardstick = 10;
    for (int i = 0; i < yardstick; ++i) {
        fv::Renderer::invalidate();
        frameMs += timedFrame(d, pixel) / yardstick;
    }

    double longestFrameMs = 0, pressToMessageMs = 0, worstPressToMessageMs = 0;
    int framesToMessage = 0;
    std::vector<double> lastSaveFrames;  // the last save's frames, press to message
    bool saved = true;
    std::string previousFile;
    const fv::Vec2 button =
        fv::Driver::screenOf(*fv::World::get().find("Canvas/TopButtonsHolder/ButtonSave"));
    for (auto _ : state) {
        fv::CaptureImage* capture = fv::CaptureImage::Instance;
        // The finger goes down in one frame and lifts in the next, whose
        // click starts the save: the picture's first band, then that frame's
        // logic and drawing.
        d.press(button);
        const double down = timedFrame(d, pixel);
        waitForTheNextRefresh(down);
        longestFrameMs = std::max(longestFrameMs, down);
        d.release(button);
        auto press = Clock::now();
        const double first = timedFrame(d, pixel);
        waitForTheNextRefresh(first);
        longestFrameMs = std::max(longestFrameMs, first);
        lastSaveFrames = {first};
        int frames = 1;
        while (fv::MenuManager::activeMenu != "PopUpMessage" && frames < 600) {
            lastSaveFrames.push_back(timedFrame(d, pixel));
            waitForTheNextRefresh(lastSaveFrames.back());
            longestFrameMs = std::max(longestFrameMs, lastSaveFrames.back());
            ++frames;
        }
        double toMessage = msSince(press);
        pressToMessageMs += toMessage;
        worstPressToMessageMs = std::max(worstPressToMessageMs, toMessage);
        framesToMessage = std::max(framesToMessage, frames);
        // A few frames more, while the pop-up opens.
        for (int i = 0; i < 5; ++i) {
            const double ms = timedFrame(d, pixel);
            waitForTheNextRefresh(ms);
            longestFrameMs = std::max(longestFrameMs, ms);
        }
        saved = saved && capture->lastSave.result == fv::PictureSave::Result::Saved;
        state.PauseTiming();
        const std::string file = capture->lastSave.localFile;
        saved = saved && !file.empty() && file != previousFile;
        previousFile = file;
        d.setWaitsForFileWork(true);
        d.runFor(0.6);  // the pop-up's button answers once it is open
        d.tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk");
        if (!d.runUntil([] { return fv::MenuManager::activeMenu.empty(); }, 3.0))
            state.SkipWithError("the message did not close");
        d.runFor(1.0);
        d.setWaitsForFileWork(false);
        state.ResumeTiming();
    }
    if (!saved) state.SkipWithError("a save did not land in the gallery");
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["longest_frame_target_ms"] = kLongestFrameTargetMs;
    state.counters["press_to_message_ms"] = pressToMessageMs / n;
    state.counters["worst_press_to_message_ms"] = worstPressToMessageMs;
    state.counters["press_to_message_target_ms"] = kPressToMessageTargetMs;
    state.counters["frames_to_message"] = framesToMessage;
    std::printf(
        "gallery save at 1080 x 1920: longest frame %.1f ms (target <= %.0f; a frame without a save "
        "%.1f ms), press -> message %.1f ms mean, %.1f ms worst (target < %.0f), over %d saves\n",
        longestFrameMs, kLongestFrameTargetMs, frameMs, pressToMessageMs / n, worstPressToMessageMs,
        kPressToMessageTargetMs, static_cast<int>(n));
    std::string list;
    for (double f : lastSaveFrames)
        list += (list.empty() ? "" : ", ") + std::to_string(static_cast<int>(f + 0.5));
    std::printf(
        "  the last save's frames from the press to the message, ms: %s (the first holds the click); "
        "longest frame / a frame without a save: %.2f\n",
        list.c_str(), frameMs > 0 ? longestFrameMs / frameMs : 0);
    fv::Engine::shutdown();
    fv::Renderer::close();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_GallerySave)->Unit(benchmark::kMillisecond)->Iterations(5);
