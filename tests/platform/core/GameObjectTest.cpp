/*
 * Checks the rules of objects in a world: messages, lookup by path, parents and poses, scene
 * loads, destruction and prefab copies. Objects are made directly or built from scene text, and
 * the world owns them, so the tests hold plain pointers and ask isAlive about one that may be
 * gone. The fixture registers its two helper components before any text names them, and starts
 * each test in the "Empty" scene.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/anim/Animator.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"

namespace fv {

namespace {
// Counts the messages it gets and keeps the last text, so a test can tell both that one came and
// what it carried.
struct Counter : Component {
    int hits = 0;
    std::string last;
    void Hit(const std::string& s) {
        ++hits;
        last = s;
    }
    static void Describe(ComponentInfo<Counter>& info) { info.handler("Hit", &Counter::Hit); }
};
// Destroys its own object while waking, as a duplicate long-lived service does.
struct SelfDestroyer : Component {
    bool started = false;
    // The object goes while the world is still waking it, so the world has to cope with losing an
    // object in the middle of that step.
    void Awake() override { World::get().Destroy(&gameObject()); }
    void Start() override { started = true; }
    static void Describe(ComponentInfo<SelfDestroyer>&) {}
};
}  // namespace

class Objects : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterComponent<Counter>("Counter");
        RegisterComponent<SelfDestroyer>("SelfDestroyer");
        StartAt("Empty");
    }
};

TEST_F(Objects, AMessageReachesEveryComponentThatHasTheHandlerAndOthersIgnoreIt) {
    GameObject* o = World::get().createObject("o");
    auto* a = o->addComponent<Counter>();
    auto* b = o->addComponent<Counter>();
    // Sent as a std::string because that is the type the handler takes.
    o->sendMessage("Hit", std::string("x"));
    o->sendMessage("NobodyHasThis", 3);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(b->last, "x");
}

TEST_F(Objects, GlobalFindSeesActiveObjectsOnlyAndLookupUnderAnObjectSeesAll) {
    GameObject* a = World::get().createObject("A");
    GameObject* b = World::get().createObject("B", a);
    World::get().createObject("C", b);
    EXPECT_NE(World::get().find("A/B/C"), nullptr);
    EXPECT_NE(World::get().find("B/C"), nullptr) << "the first part may sit at any depth";
    // Hiding B takes C out of the global search as well, although C itself was not switched off.
    b->setActive(false);
    EXPECT_EQ(World::get().find("B/C"), nullptr);
    EXPECT_EQ(World::get().find("C"), nullptr);
    EXPECT_NE(a->find("B/C"), nullptr);
    // Under an object a bare name is also found below the direct children: C is A's grandchild.
    EXPECT_NE(a->find("C"), nullptr);
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseAndMovingLastDrawsOnTop) {
    GameObject* p = World::get().createObject("P");
    p->transform().setLocalPosition({2, 1, 0});
    p->transform().setLocalRotation(30);
    p->transform().setLocalScale({2, 2, 1});
    GameObject* o = World::get().createObject("O");
    o->transform().setPosition({-1, 3, 0});
    o->transform().setRotation(10);
    // Keeping the world pose means working out new local values: under a parent turned by 30 and
    // scaled by 2, a world rotation of 10 becomes a local -20 and a world scale of 1 becomes a
    // local 0.5.
    o->setParent(p, true);
    EXPECT_NEAR(o->transform().position().x, -1, 1e-4);
    EXPECT_NEAR(o->transform().position().y, 3, 1e-4);
    EXPECT_NEAR(o->transform().rotation(), 10, 1e-3);
    EXPECT_NEAR(o->transform().localToWorld().scale().x, 1, 1e-4);
    GameObject* q = World::get().createObject("Q", p);
    // O is the first child, so Q gets index 1; when O moves last, the two change places.
    EXPECT_EQ(q->siblingIndex(), 1);
    o->setAsLastSibling();
    EXPECT_EQ(o->siblingIndex(), 1);
}

TEST_F(Objects, SurvivorsKeepRunningAcrossALoadAndTheRestGo) {
    GameObject* keep = World::get().createObject("Keep");
    World::get().dontDestroyOnLoad(keep);
    auto* counter = keep->addComponent<Counter>();
    GameObject* gone = World::get().createObject("Gone");
    World::get().loadScene("Empty");
    // The load is carried out by this frame, so what survives is checked after it.
    driver.step();
    EXPECT_TRUE(GameObject::isAlive(keep));
    EXPECT_FALSE(GameObject::isAlive(gone));
    keep->sendMessage("Hit", std::string("after"));
    // The component pointer from before the load still works, since the object was kept and not
    // built anew.
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(Objects, AnObjectDestroyedInItsOwnWakeUpNeverStarts) {
    std::string err;
    auto roots = SceneLoader::buildFromText(
        "t.json", R"({"objects": [{"name": "Dup", "components": [{"type": "SelfDestroyer"}]}]})", err);
    ASSERT_EQ(err, "");
    GameObject* dup = roots[0].get();
    World::get().addRoot(std::move(roots[0]));
    // The lookup misses it straight away, before a frame has run; that the object is really gone
    // is checked after the step.
    EXPECT_EQ(World::get().find("Dup"), nullptr);
    driver.step();
    EXPECT_FALSE(GameObject::isAlive(dup));
}

TEST_F(Objects, PrefabCopiesTakeTheirOverridesAndAMissingOneIsAnError) {
    // The prefab is inactive and has an animator of its own, which gives the copies below
    // something to override and something to keep.
    AddPrefab("Panel", R"({"name": "Panel", "active": false, "rect": {"size": [300, 200]},
        "components": [{"type": "Animator", "controller": "popup"}],
        "children": [{"name": "Body", "children": [{"name": "Button", "components": [{"type": "Button"}]}]}]})");
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"prefab": "Panel", "name": "RealTime", "rect": {"position": [0, 100]},
         "components": [{"type": "Animator", "controller": "popup_unscaled"}]},
        {"prefab": "Panel"}]}]})");
    // The copies are inactive, so they are looked up under the canvas; the global find would pass
    // over them.
    GameObject* realTime = find("Canvas")->find("RealTime");
    GameObject* plain = find("Canvas")->find("Panel");
    ASSERT_NE(realTime, nullptr);
    ASSERT_NE(plain, nullptr);
    // The override swaps the controller for this copy alone, and the other copy keeps the
    // prefab's.
    EXPECT_TRUE(realTime->getComponent<Animator>()->controller->unscaledTime);
    EXPECT_FALSE(plain->getComponent<Animator>()->controller->unscaledTime);
    EXPECT_EQ(realTime->components().size(), 1u) << "an override of a component type changes the one there";
    EXPECT_EQ(realTime->transform().anchoredPosition(), (Vec2{0, 100}));
    EXPECT_EQ(realTime->transform().sizeDelta(), (Vec2{300, 200}))
        << "the rest of the rect stays the prefab's";
    EXPECT_FALSE(realTime->activeSelf());
    EXPECT_NE(realTime->find("Body/Button"), nullptr) << "children come with the copy";

    std::string err;
    auto roots = SceneLoader::buildFromText("t.json", R"({"objects": [{"name": "Holder", "children": [
        {"prefab": "NoSuchTemplate"}]}]})",
                                            err);
    // The missing prefab sits inside Holder, yet Holder isn't returned either: one error drops the
    // whole text.
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(err.find("no prefab named \"NoSuchTemplate\""), std::string::npos) << err;
}

#ifdef FV_ASSERTS
// Compiled just where the contract checks are on, as the expected death comes from one.
TEST_F(Objects, AChildOutOfRangeBreaksAnEngineContract) {
    GameObject* o = World::get().createObject("Parent");
    World::get().createObject("Only", o);
    EXPECT_EQ(o->child(0)->name, "Only");
    // One child makes 0 the last valid index. The death test runs the call in a process of its
    // own, so this one goes on.
    EXPECT_DEATH(o->child(1), "child index in range");
}
#endif

}  // namespace fv
