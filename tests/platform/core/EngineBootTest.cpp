#include "EngineTest.h"
#include "platform/app/Engine.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"

namespace fv {

using EngineBoot = EngineTest;

// The engine puts its own process-wide state back at every boot; the game's
// reset (ResetGameState) knows nothing of it.
TEST_F(EngineBoot, ABootStartsWithTheEnginesOwnStateFresh) {
    driver.runFor(1.0);
    Ads::request("left over");
    Time::setTimeScale(0.5f);
    Device::quitWithError("left over");
    Engine::shutdown();
    boot();
    EXPECT_EQ(Ads::count("left over"), 0);
    EXPECT_TRUE(Device::quitError().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(World::get().sceneName(), "Empty");
}

}  // namespace fv
