#include "platform/app/Engine.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "platform/host/HostBridge.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

namespace fv {

namespace {
EngineOptions g_options;
bool g_running = false;

template <class F>
void forEachLiveComponent(F fn) {
    std::vector<Component*> all;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components()) all.push_back(c.get());
        },
        true);
    for (Component* c : all)
        if (!c->destroyed() && c->started() && c->isActiveAndEnabled()) fn(*c);
}
}  // namespace

std::function<void()>& Engine::drawHook() {
    static std::function<void()> h;
    return h;
}
bool& Engine::drawRequested() {
    static bool r = false;
    return r;
}
const EngineOptions& Engine::options() {
    return g_options;
}
bool Engine::running() {
    return g_running;
}

void Engine::Boot(const EngineOptions& options) {
    g_options = options;
    // Registering again is harmless, so a boot after a shutdown (a relaunch)
    // finds every type; Registry::reset() forgets them all (tests, between runs).
    RegisterEngineComponents();
    if (options.registerGame) options.registerGame();
    Assets::Get().SetRoots(options.assetDir, options.generatedDir);
    Random::Seed(options.seed);
    Time::Reset();
    Device::Reset();
    Ads::Clear();
    Input::Reset();
    EventSystem::Get().Reset();
    PlayerPrefs::Open(options.dataDir);
    HostBridge::UseDesktop(options.galleryDir);
    LocalClock::markLaunch();
    World::Get().SetSceneBuilder(
        [](const std::string& name, std::string& err) { return SceneLoader::BuildScene(name, err); });
    g_running = true;
    if (!options.firstScene.empty()) World::Get().LoadSceneNow(options.firstScene);
}

void Engine::Frame(double dt) {
    if (!g_running) return;
    World& world = World::Get();
    Scheduler& sched = Scheduler::Get();
    Time::BeginFrame(dt);
    // 1. A load asked for during the last frame takes effect now.
    world.ApplyPendingLoad();
    // 2. Focus changes.
    for (bool gained : Input::TakeFocusEvents())
        forEachLiveComponent([&](Component& c) { c.OnApplicationFocus(gained); });
    // 3. Starts.
    world.RunPendingStarts();
    // 4. Fixed steps.
    int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Physics2D::SyncTransformsToBodies();
        forEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        Physics2D::Step();
        Time::CountFixedStep();
        sched.ResumeFixedStep();
    }
    // 5. Input and pointer events.
    EventSystem::Get().Process(Input::TakeFrameEvents());
    // 6.-7. Starts for what became ready, then Update.
    world.RunPendingStarts();
    forEachLiveComponent([](Component& c) { c.Update(); });
    // 8. Timed sequences and delayed calls.
    sched.ResumeFramePhase();
    // 9. Animation.
    Animator::AdvanceAll();
    // 10. Late updates.
    forEachLiveComponent([](Component& c) { c.LateUpdate(); });
    // 11. Deferred destruction.
    world.FlushDestroyed();
    // 12. Drawing, when a picture is wanted.
    if (drawHook() && drawRequested()) {
        drawRequested() = false;
        drawHook()();
    }
    // 13. End of frame.
    sched.ResumeEndOfFrame();
    world.AdvanceAsyncLoads();
    if (Device::quitRequested()) Shutdown();
}

void Engine::Shutdown() {
    if (!g_running) return;
    g_running = false;
    PlayerPrefs::Close();
    Scheduler::Get().Clear();
    World::Get().Clear();
    Physics2D::Reset();
    Scheduler::Get().Clear();
}

}  // namespace fv
