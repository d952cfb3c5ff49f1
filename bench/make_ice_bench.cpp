// Logic cost per frame of the make-ice scene while the child carries the
// pitcher around (the follow, the drag events) and while the freezer runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "autoplay/pages/MakeIcePage.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/preparation/DragItem.h"
#include "scenes/preparation/MakeIceScene.h"

namespace {

using fv::bench::kBudgetMs;

// Leaves the pitcher ready to be dragged: a mould is tapped only once the scene reaches phase 1,
// and control returns after OneItemEnabledNo becomes 1 or the wait runs out.
fv::MakeIceScene* bootAtMoulds(fv::Driver& d) {
    fv::bench::bootGame();
    d.step();
    fv::World::get().loadScene("MakeIce");
    d.step();
    auto* scene = fv::World::get().mainCamera()->getComponent<fv::MakeIceScene>();
    d.runUntil([&] { return scene->phase == 1; }, 10);
    fv::GameObject* mould = fv::World::get().find(std::string(fv::MakeIcePage::kRowContent) + "/Mold6/Mold");
    d.tapAt(fv::Driver::screenOf(*mould));
    d.runUntil([] { return fv::DragItem::OneItemEnabledNo == 1; }, 10);
    d.runFor(0.3);
    return scene;
}

// Averages the time since t0 over the iterations as a share of one frame: 1000 iterations in 50 ms
// are 0.05 ms each, or 0.3% of 16.67 ms. Call it before Engine::shutdown, or the teardown is
// counted too.
void report(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["budget_share_%"] = 100.0 * ms / static_cast<double>(state.iterations()) / kBudgetMs;
}

void BM_LogicFrame_MakeIceCarryingPitcher(benchmark::State& state) {
    fv::Driver d;
    bootAtMoulds(d);
    fv::GameObject* grip = fv::World::get().find("Pitcher/PitcherAnim/PitcherImage");
    fv::Vec2 at = fv::Driver::screenOf(*grip);
    d.press(at);
    d.step();
    int i = 0;
    // Started after the boot and the press, so neither enters the average.
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Circles well away from the cavities, so the pitcher stays carried.
        float a = static_cast<float>(i++) * 0.05f;
        // At 0.05 radians a frame, a full circle takes about 126 frames, and the y offset runs
        // between -320 and -80.
        d.move(at + fv::Vec2{120 * std::cos(a), -200 + 120 * std::sin(a)});
        d.step();
    }
    report(state, t0);
    fv::Engine::shutdown();
}

// Needs no finger: it starts the snap coroutine on the pitcher directly, and again once that has
// ended and the pitcher is no longer moving back.
void BM_LogicFrame_MakeIcePouring(benchmark::State& state) {
    fv::Driver d;
    bootAtMoulds(d);
    auto* pitcher = fv::MakeIcePage::Pitcher();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A pour into a fresh cavity whenever the last one is over.
        if (!pitcher->IsCoroutineRunning("SnapToTarget") && !pitcher->bMovingBack) {
            // Makes sure slot 0 exists before it is written.
            pitcher->TargetPoint.resize(4);
            pitcher->TargetPoint[0] =
                fv::World::get().mainCamera()->getComponent<fv::MakeIceScene>()->SelectedMold->child(0);
            // The name must match the one tested above, or a second coroutine would start while
            // this one runs.
            pitcher->StartCoroutine(pitcher->SnapToTarget(pitcher->TargetPoint[0]), "SnapToTarget");
            pitcher->targetPointIndex = 0;
        }
        d.step();
    }
    report(state, t0);
    fv::Engine::shutdown();
}

}  // namespace

BENCHMARK(BM_LogicFrame_MakeIceCarryingPitcher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogicFrame_MakeIcePouring)->Unit(benchmark::kMicrosecond);
