// Logic cost per frame of the cut-fruit and mix scenes (no drawing): the
// knife being pulled through a stroke, and the blender being turned with
// every piece in the jar simulated while the handle kicks them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "autoplay/pages/MixSlushPage.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/preparation/BlenderHandle.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/DishScript.h"
#include "scenes/preparation/MixSlushScene.h"
#include "state/GameData.h"

namespace {

using fv::bench::kBudgetMs;

void enter(fv::Driver& d, const std::string& scene) {
    fv::bench::bootGame();
    fv::GameData::selectedFlavor = 1;
    d.step();
    fv::World::get().loadScene(scene);
    d.step();
}

void report(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["budget_share_%"] = 100.0 * ms / static_cast<double>(state.iterations()) / kBudgetMs;
}

// The knife follows a finger that moves up and down along the stroke.
void BM_LogicFrame_CutFruitStroke(benchmark::State& state) {
    fv::Driver d;
    enter(d, "CutFruit");
    auto* scene = fv::World::get().mainCamera()->getComponent<fv::CutFruitScene>();
    d.runFor(3.5);
    fv::Vec3 grip = scene->knife->transform().position() + fv::Vec3{0.3f, 1.2f, 0};
    d.press(fv::Driver::screenOfWorld(grip));
    d.step();
    int i = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        float y = 0.4f * std::sin(static_cast<float>(i++) * 0.1f);  // never deep enough to cut
        d.move(fv::Driver::screenOfWorld(grip + fv::Vec3{0, y, 0}));
        d.step();
    }
    report(state, t0);
    fv::Engine::shutdown();
}

void dock(fv::Driver& d, fv::DishScript& dish) {
    fv::Vec3 from = dish.transform().position(), to = dish.SnapPosition->transform().position();
    d.press(fv::Driver::screenOfWorld(from));
    d.step();
    for (int i = 1; i <= 120 && !dish.bIskoriscen; ++i) {
        float t = std::min(1.0f, static_cast<float>(i) / 40.0f);
        d.move(fv::Driver::screenOfWorld(from + (to - from) * t + fv::Vec3{i % 2 ? 0.01f : -0.01f, 0, 0}));
        d.step();
    }
    d.release(fv::Driver::screenOfWorld(to));
    d.runFor(6.0);
}

// Both dishes emptied into the jar, the crank turned round and round: every
// piece is a live body and a kick comes every half second.
void BM_LogicFrame_MixSlushTurning(benchmark::State& state) {
    fv::Driver d;
    enter(d, "MixSlush");
    auto* scene = fv::World::get().mainCamera()->getComponent<fv::MixSlushScene>();
    d.runFor(0.5);
    for (const char* path : {fv::MixSlushPage::kFruitDish, fv::MixSlushPage::kIceDish})
        dock(d, *fv::World::get().find(path)->getComponent<fv::DishScript>());
    d.runFor(3.5);
    fv::BlenderHandle* handle = scene->blenderHandle;
    handle->requiredMixingTime = 1e9f;  // keep mixing for as long as the benchmark runs
    fv::Vec3 pivot = handle->transform().position();
    auto at = [&](float a) { return pivot + fv::Vec3{0.65f * std::sin(a), -0.65f * std::cos(a), 0}; };
    float a = 0;
    d.press(fv::Driver::screenOfWorld(at(a)));
    d.step();
    int pieces = handle->ContentHoder->childCount();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        a += 0.1f;
        d.move(fv::Driver::screenOfWorld(at(a)));
        d.step();
    }
    report(state, t0);
    state.counters["pieces_in_jar"] = pieces;
    fv::Engine::shutdown();
}

}  // namespace

BENCHMARK(BM_LogicFrame_CutFruitStroke)->Iterations(3000);
BENCHMARK(BM_LogicFrame_MixSlushTurning)->Iterations(3000);
