#include "TestGame.h"
#include "platform/core/SingleInstance.h"
#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"

namespace fv {

namespace {

struct PerScene : SingleInstance<PerScene> {
    static void Describe(ComponentInfo<PerScene>&) {}
};
struct Service : SingleInstance<Service, InstancePolicy::FirstStays> {
    bool wasInstanceAtAwake = false;
    void Awake() override { wasInstanceAtAwake = isInstance(); }
    static void Describe(ComponentInfo<Service>&) {}
};

}  // namespace

class Instances : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        RegisterForTests<PerScene>("PerScene");
        RegisterForTests<Service>("Service");
        StartAt("TransitionScene");
    }
};

TEST_F(Instances, TheNewestCopyTakesOverAndTheOldOnesEndLeavesItInPlace) {
    auto* first = World::Get().CreateObject("a")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance, first);
    auto* second = World::Get().CreateObject("b")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance, second);
    World::Get().Destroy(&first->gameObject());
    EXPECT_EQ(PerScene::Instance, second) << "the old copy's end does not clear the newer one";
    World::Get().Destroy(&second->gameObject());
    EXPECT_EQ(PerScene::Instance, nullptr);
}

TEST_F(Instances, AServiceKeepsItsFirstCopyAndTheDuplicateKnowsIt) {
    auto* first = World::Get().CreateObject("a")->AddComponent<Service>();
    auto* duplicate = World::Get().CreateObject("b")->AddComponent<Service>();
    EXPECT_TRUE(first->wasInstanceAtAwake);
    EXPECT_FALSE(duplicate->wasInstanceAtAwake);
    EXPECT_EQ(Service::Instance, first);
    World::Get().Destroy(&duplicate->gameObject());
    EXPECT_EQ(Service::Instance, first);
    World::Get().Destroy(&first->gameObject());
    EXPECT_EQ(Service::Instance, nullptr);
}

TEST_F(Instances, ShellServicesHaveOneCopyForTheRunAndSceneOnesFollowTheScene) {
    GameObject* curtain = &LevelTransition::Instance->gameObject();
    World::Get().LoadScene("CupDecoration");
    driver.Step();
    BlockClicks* cupBlocker = BlockClicks::Instance;
    ASSERT_NE(cupBlocker, nullptr);
    World::Get().LoadScene("Launch");  // brings a second curtain and back-key manager
    driver.Step();
    EXPECT_EQ(&LevelTransition::Instance->gameObject(), curtain);
    EXPECT_TRUE(GameObject::IsAlive(curtain));
    EXPECT_NE(BlockClicks::Instance, cupBlocker);
}

}  // namespace fv
