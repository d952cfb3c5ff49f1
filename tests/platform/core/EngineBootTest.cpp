#include "EngineTest.h"
#include "platform/app/Engine.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "platform/ui/EventSystem.h"

namespace fv {

using EngineBoot = EngineTest;

namespace {

// A game class with process-wide state, as the game's own classes have.
struct Counter : Component {
    static inline int presses = 0;
    static void ResetStatics() { presses = 0; }
    static void Describe(ComponentInfo<Counter>&) {}
};

}  // namespace

// The engine puts its own process-wide state back at every boot.
TEST_F(EngineBoot, ABootStartsWithTheEnginesOwnStateFresh) {
    driver.runFor(1.0);
    Ads::request("left over");
    Time::setTimeScale(0.5f);
    Device::quitWithError("left over");
    EventSystem::get().pixelDragThreshold = 55;
    Engine::shutdown();
    boot();
    EXPECT_EQ(Ads::count("left over"), 0);
    EXPECT_TRUE(Device::quitError().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(EventSystem::get().pixelDragThreshold, EventSystem::defaultDragThreshold);
    EXPECT_EQ(World::get().sceneName(), "Empty");
}

// What a test or a run before left in a registered class's statics is put
// back by the next boot, once the class is registered again.
TEST_F(EngineBoot, ABootPutsBackTheStaticsOfEveryRegisteredClass) {
    RegisterComponent<Counter>("Counter");
    Counter::presses = 3;
    Engine::shutdown();
    boot();
    EXPECT_EQ(Counter::presses, 0);
}

}  // namespace fv
