#include "EngineTest.h"
#include "platform/app/Engine.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"

namespace fv {

using EngineBoot = EngineTest;

// The engine puts its own process-wide state back at every boot; the game's
// reset (ResetGameState) knows nothing of it.
TEST_F(EngineBoot, ABootStartsWithTheEnginesOwnStateFresh) {
    driver.RunFor(1.0);
    Ads::Request("left over");
    Time::setTimeScale(0.5f);
    Device::quitWithError("left over");
    Engine::Shutdown();
    Boot();
    EXPECT_EQ(Ads::Count("left over"), 0);
    EXPECT_TRUE(Device::quitError().empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(World::Get().sceneName(), "Empty");
}

}  // namespace fv
