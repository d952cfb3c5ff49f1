#include "TestGame.h"
#include "platform/host/Device.h"
#include "shell/EscapeButtonManager.h"

namespace fv {

using Kiosk = TestGame;

// A child alone at a kiosk cannot leave the game with Back; everything else
// the key does stays (it still closes pop-ups and asks before leaving a scene).
TEST_F(Kiosk, BackAtHomeDoesNotQuit) {
    kiosk = true;
    Relaunch();
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_TRUE(Device::kiosk());
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    for (int i = 0; i < 3; ++i) {
        driver.back();
        driver.runFor(2.1);
    }
    EXPECT_TRUE(Engine::running());
    EXPECT_FALSE(Device::quitRequested());
    EXPECT_EQ(World::get().sceneName(), "HomeScene");
}

TEST_F(Kiosk, BackInAPlaySceneStillAsksBeforeGoingHome) {
    kiosk = true;
    Relaunch();
    StartAt("CupDecoration");
    driver.runUntil([] { return !EscapeButtonManager::EscapeButonFunctionStack.empty(); }, 5);
    driver.back();
    EXPECT_NE(find("Canvas/PopUps/PopUpAreYouSure"), nullptr);
}

}  // namespace fv
