// The flavour scene: painting one slush layer against a plain copy of the
// same block, and the scene's logic per frame while the cup fills.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "BenchGame.h"
#include "autoplay/pages/SelectFlavorPage.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "state/GameData.h"

namespace {

void bootFlavour(fv::Driver& d, bool enterScene) {
    fv::bench::bootGame();
    if (!enterScene) return;
    d.step();
    fv::GameData::FlavorsContainersList = {99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
    fv::GameData::SetFlavorsContainersList();
    fv::World::get().loadScene("SelectFlavor");
    d.runFor(3.2);
}

void BM_PaintSlushLayer(benchmark::State& state) {
    fv::Driver d;
    bootFlavour(d, false);
    std::string err;
    auto shading = fv::ReadSpritePixels(*fv::Assets::get().getSprite("slush_fill_bw"), err);
    auto band = fv::ReadSpritePixels(*fv::Assets::get().getSprite("slush_band_mask"), err);
    if (!shading || !band) {
        state.SkipWithError(("pictures: " + err).c_str());
        return;
    }
    int Wm = band->width, Hm = band->height;
    std::vector<uint8_t> mask(static_cast<size_t>(Wm) * Hm);
    // Only the alpha byte of each RGBA pixel goes into the mask: pixel 2 comes from byte 2 * 4 + 3
    // = 11.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = band->rgba[i * 4 + 3];
    fv::Texture2D into(shading->width, shading->height);
    fv::Color tint{0.86f, 0.16f, 0.3f, 1};
    int q = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The offset climbs in steps of two, 0, 2, 4 up to 446, and the 225th pass starts at 0
        // again, so the painting is spread over the texture.
        fv::FillCup::PaintBand(into, *shading, mask.data(), Wm, Hm, (q++ % 224) * 2, tint);
        benchmark::DoNotOptimize(into.rgba.data());
    }
    // Timed by hand as well, because the copy loop below runs outside the benchmark's own timing
    // and needs a total to be compared with.
    double paint = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The floor: copying the same block row by row.
    size_t rowBytes = static_cast<size_t>(Wm) * 4;
    // Starting again from 0 and running as many passes makes the copy visit the same offsets, so
    // the two totals divide directly.
    q = 0;
    t0 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i) {
        int base = (q++ % 224) * 2;
        for (int j = 0; j < Hm; ++j) {
            // Offsets count from the bottom while rows are stored from the top: base + j = 0 is
            // the last row, height - 1. The picture must be at least 446 + Hm rows high and Wm
            // wide, or the index leaves the buffer.
            size_t at = static_cast<size_t>(shading->height - 1 - (base + j)) * shading->width * 4;
            std::memcpy(&into.rgba[at], &shading->rgba[at], rowBytes);
        }
        benchmark::DoNotOptimize(into.rgba.data());
    }
    double copy = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["vs_plain_copy_x"] = copy > 0 ? paint / copy : 0;
    fv::Engine::shutdown();
}

void BM_LogicFrame_SelectFlavorPouring(benchmark::State& state) {
    fv::Driver d;
    bootFlavour(d, true);
    auto* cup = fv::SelectFlavorPage::Cup();
    auto* row = fv::SelectFlavorPage::Row();
    // The press is not released, so the handle stays held through the timed frames; the step lets
    // it take effect before the clock starts.
    d.press(fv::Driver::screenOf(row->activeHandle->gameObject()));
    d.step();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Resetting 5 short of the maximum keeps the cup from filling up, which would change what
        // the frames measure.
        if (cup->fillQuantity > cup->maxFillQuantity - 5) {  // keep pouring: an empty cup, a full container
            cup->fillQuantity = 0;
            cup->fillQuantityTmp = 0;
            fv::GameData::FlavorsContainersList[0] = 99;
        }
        d.step();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The average frame as a percentage of a 60 Hz frame of 16.67 ms: 0.5 ms gives 3.
    state.counters["budget_share_%"] = 100.0 * ms / static_cast<double>(state.iterations()) / (1000.0 / 60.0);
    // Read after the last frame: 0 means that slush was no longer being added, so the timing does
    // not describe pouring.
    state.counters["pouring"] = cup->bAddSlushy ? 1 : 0;
    fv::Engine::shutdown();
}

}  // namespace

BENCHMARK(BM_PaintSlushLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrame_SelectFlavorPouring)->Unit(benchmark::kMicrosecond);
