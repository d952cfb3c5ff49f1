/*
 * Checks how a SingleInstance component fills its static Instance pointer under its two policies:
 * by default a newer copy takes the place over, and with FirstStays the first copy keeps it. Under
 * both, destroying a copy that does not hold the place leaves Instance alone, and destroying the
 * holder sets it to null.
 */
#include "EngineTest.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

namespace {

struct PerScene : SingleInstance<PerScene> {
    static void Describe(ComponentInfo<PerScene>&) {}
};
struct Service : SingleInstance<Service, InstancePolicy::FirstStays> {
    // Taken during Awake, so it shows that a duplicate can already tell there that it is not the
    // instance.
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
    auto* first = World::get().createObject("a")->addComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance, first);
    auto* second = World::get().createObject("b")->addComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance, second);
    // Instance is checked straight after Destroy with no frame in between, so the place must be
    // given up at the call and not at the end of the frame.
    World::get().Destroy(&first->gameObject());
    EXPECT_EQ(PerScene::Instance, second) << "the old copy's end does not clear the newer one";
    World::get().Destroy(&second->gameObject());
    EXPECT_EQ(PerScene::Instance, nullptr);
}

TEST_F(Instances, AServiceKeepsItsFirstCopyAndTheDuplicateKnowsIt) {
    auto* first = World::get().createObject("a")->addComponent<Service>();
    auto* duplicate = World::get().createObject("b")->addComponent<Service>();
    EXPECT_TRUE(first->wasInstanceAtAwake);
    EXPECT_FALSE(duplicate->wasInstanceAtAwake);
    EXPECT_EQ(Service::Instance, first);
    World::get().Destroy(&duplicate->gameObject());
    EXPECT_EQ(Service::Instance, first);
    World::get().Destroy(&first->gameObject());
    EXPECT_EQ(Service::Instance, nullptr);
}

}  // namespace fv
