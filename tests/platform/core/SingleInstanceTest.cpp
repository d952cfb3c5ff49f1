#include "EngineTest.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentInfo.h"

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

class Instances : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterComponent<PerScene>("PerScene");
        RegisterComponent<Service>("Service");
        StartAt("Empty");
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

}  // namespace fv
