/*
 * Loads scenes one after another and compares object addresses to tell services that outlive a
 * scene change from those replaced with it.
 */
#include "TestGame.h"
#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"

namespace fv {

using Instances = TestGame;

TEST_F(Instances, ShellServicesHaveOneCopyForTheRunAndSceneOnesFollowTheScene) {
    StartAt("TransitionScene");
    GameObject* curtain = &LevelTransition::Instance->gameObject();
    World::get().loadScene("CupDecoration");
    driver.step();
    BlockClicks* cupBlocker = BlockClicks::Instance;
    ASSERT_NE(cupBlocker, nullptr);
    World::get().loadScene("Launch");  // brings a second curtain and back-key manager
    driver.step();
    EXPECT_EQ(&LevelTransition::Instance->gameObject(), curtain);
    // An equal address alone would not show that the first curtain's object is still alive.
    EXPECT_TRUE(GameObject::isAlive(curtain));
    EXPECT_NE(BlockClicks::Instance, cupBlocker);
}

}  // namespace fv
