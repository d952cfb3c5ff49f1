#include "platform/app/Engine.h"

#include <malloc.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "platform/host/HostBridge.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"

namespace fv {

namespace {
EngineOptions g_options;
bool g_running = false;

template <class F>
void forEachLiveComponent(F fn) {
    std::vector<Component*> all;
    World::get().forEachObject(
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

void Engine::boot(const EngineOptions& options) {
    g_options = options;
    // Pictures come and go a few megabytes at a time: blocks that large go
    // straight back to the system when freed, rather than staying in the heap
    // as holes that only smaller allocations can use.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Registering again is harmless, so a boot after a shutdown (a relaunch)
    // finds every type; Registry::reset() forgets them all (tests, between runs).
    RegisterEngineComponents();
    if (options.registerGame) options.registerGame();
    // Only now is every class with process-wide state known, so only now can
    // a boot put them all back (a relaunch, or the next test in one process).
    Registry::get().resetStatics();
    Assets::get().setRoots(options.assetDir, options.generatedDir);
    Random::seed(options.seed);
    Time::reset();
    Device::reset();
    Device::setKiosk(options.kiosk);
    Device::attachToWorld();
    Physics2D::attachToWorld();
    Ads::clear();
    Input::reset();
    EventSystem::get().reset();
    PlayerPrefs::open(options.dataDir);
    if (options.prefsOpened) options.prefsOpened();
    // What a scene changed reaches the disk as the next one begins, so a kill
    // or a power cut loses at most the scene under way; the last scene's
    // sounds go then too.
    World::get().removeSceneLoadedListener(&g_options);
    World::get().addSceneLoadedListener(&g_options, [](const std::string&) {
        PlayerPrefs::saveIfChanged();
        AudioBackend::get().releaseQuiet();
    });
    HostBridge::useDesktop(options.galleryDir);
    LocalClock::markLaunch();
    World::get().setSceneBuilder(
        [](const std::string& name, std::string& err) { return SceneLoader::buildScene(name, err); });
    g_running = true;
    if (!options.firstScene.empty()) World::get().loadSceneNow(options.firstScene);
}

void Engine::frame(double dt) {
    if (!g_running) return;
    World& world = World::get();
    Scheduler& sched = Scheduler::get();
    Time::beginFrame(dt);
    // 1. A load asked for during the last frame takes effect now.
    world.applyPendingLoad();
    // 2. Focus changes.
    for (bool gained : Input::takeFocusEvents())
        forEachLiveComponent([&](Component& c) { c.OnApplicationFocus(gained); });
    // 3. Starts.
    world.runPendingStarts();
    // 4. Fixed steps.
    int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Physics2D::syncTransformsToBodies();
        forEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        Physics2D::step();
        Time::countFixedStep();
        sched.resumeFixedStep();
    }
    // 5. Input and pointer events.
    EventSystem::get().process(Input::takeFrameEvents());
    // 6.-7. Starts for what became ready, then Update.
    world.runPendingStarts();
    forEachLiveComponent([](Component& c) { c.Update(); });
    // 8. Timed sequences and delayed calls.
    sched.resumeFramePhase();
    // 9. Animation.
    Animator::advanceAll();
    // 10. Late updates.
    forEachLiveComponent([](Component& c) { c.LateUpdate(); });
    // 11. Deferred destruction.
    world.flushDestroyed();
    // 12. Drawing, when a picture is wanted.
    if (drawHook() && drawRequested()) {
        drawRequested() = false;
        drawHook()();
    }
    // 13. End of frame.
    sched.resumeEndOfFrame();
    world.advanceAsyncLoads();
    if (Device::quitRequested()) shutdown();
}

void Engine::shutdown() {
    if (!g_running) return;
    g_running = false;
    PlayerPrefs::close();
    Scheduler::get().clear();
    World::get().clear();
    Physics2D::reset();
    Scheduler::get().clear();
}

}  // namespace fv
