/*
 * Checks that an ObjectRef reads as null once its object has been destroyed or its component
 * removed, even when a new object stands at the same address. One test makes GameObjects by hand
 * in a local buffer; the other goes through a World and its frames, then uses a buffer again for a
 * component.
 */
#include <gtest/gtest.h>

#include <new>

#include "EngineTest.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/CanvasGroup.h"

namespace fv {

using References = EngineTest;

// The memory of a destroyed object is taken by the next one made there, as
// an allocator may do at any time; the old reference must not see it.
TEST_F(References, AReferenceIsDeadOnceItsObjectIsGoneEvenWithANewObjectAtTheSameAddress) {
    // Placement new into one aligned buffer makes the reuse of the address certain instead of
    // leaving it to the allocator. The destructors are called by hand because nothing else ends
    // these objects.
    alignas(GameObject) unsigned char memory[sizeof(GameObject)];
    int staleButAlive = 0;
    for (int i = 0; i < 1000; ++i) {
        auto* old = new (memory) GameObject("Old");
        ObjectRef<GameObject> ref = old;
        ASSERT_EQ(ref.get(), old);
        old->~GameObject();
        EXPECT_EQ(ref.get(), nullptr) << "gone, nothing there";
        auto* fresh = new (memory) GameObject("New");
        ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
        // Here old and fresh are one address, so isAlive answers for the new object and the count
        // grows by one each round.
        if (GameObject::isAlive(old)) ++staleButAlive;  // the address alone cannot tell
        EXPECT_EQ(ref.get(), nullptr) << "another object at the same address";
        EXPECT_FALSE(ref);
        EXPECT_EQ(ObjectRef<GameObject>(fresh).get(), fresh);
        fresh->~GameObject();
    }
    EXPECT_EQ(staleButAlive, 1000) << "what the address check answers";
}

TEST_F(References, AComponentReferenceIsDeadOnceTheComponentIsRemovedOrReplacedAtItsAddress) {
    StartAt("Empty");
    GameObject* o = World::get().createObject("Holder");
    ObjectRef<CanvasGroup> group = o->addComponent<CanvasGroup>();
    ObjectRef<GameObject> holder = o;
    ASSERT_TRUE(group);
    o->removeComponent(group.get());
    EXPECT_FALSE(group) << "removed: dead at once, before its memory goes";
    driver.step();
    EXPECT_FALSE(group);

    alignas(CanvasGroup) unsigned char memory[sizeof(CanvasGroup)];
    auto* first = new (memory) CanvasGroup;
    ObjectRef<CanvasGroup> ref = first;
    first->~CanvasGroup();
    auto* second = new (memory) CanvasGroup;
    EXPECT_EQ(ref.get(), nullptr);
    second->~CanvasGroup();

    World::get().Destroy(o);
    EXPECT_FALSE(holder) << "destroyed: dead at once, before its memory goes at the end of the frame";
    driver.step();
    EXPECT_FALSE(holder);
    EXPECT_FALSE(ObjectRef<GameObject>(nullptr));
}

}  // namespace fv
