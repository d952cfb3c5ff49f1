#include "MakeIceFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {
constexpr float kNear = 1e-3f;
}

// The carried pitcher follows the finger a sixth of the remaining way per
// frame at 60 frames a second (10 x frame time) and never rises above 1.4.
TEST_F(MakeIceTest, CarriedToolFollowsSoftlyAndStaysBelowTheCeiling) {
    enterChoosing();
    choose(2);
    DragItem* p = pitcher();
    Vec2 grab = Driver::screenOf(*pitcherGrip());
    driver.press(grab);
    driver.step();
    Vec2 begin = grab + Vec2{0, 80};
    EXPECT_NEAR(p->Shadow->color.a, 1.0f, kNear);
    driver.move(begin);
    driver.step();
    ASSERT_TRUE(p->bDrag);
    // The shadow fades by 10 x frame time each frame: gone in 0.1 s.
    float a = p->Shadow->color.a;
    EXPECT_NEAR(a, 1.0f - 10.0f / 60.0f, kNear) << "the first frame of the drag";
    for (int i = 0; i < 6; ++i) {
        driver.step();
        float want = std::max(0.0f, a - 10.0f / 60.0f);
        EXPECT_NEAR(p->Shadow->color.a, want, kNear) << "frame " << i + 2;
        a = want;
    }
    EXPECT_NEAR(p->Shadow->color.a, 0.0f, kNear);
    Vec3 p0 = worldOf(&p->gameObject());
    driver.move(begin + Vec2{-120, 0});
    driver.step();
    float wanted = EventSystem::screenToWorld(begin + Vec2{-120, 0}).x - EventSystem::screenToWorld(begin).x;
    EXPECT_NEAR(worldOf(&p->gameObject()).x - p0.x, wanted * 10.0f / 60.0f, kNear);

    // The finger goes far up; the pitcher stops at y = 1.4.
    driver.move({begin.x, 10});
    float highest = -100;
    for (int i = 0; i < 120; ++i) {
        driver.step();
        highest = std::max(highest, worldOf(&p->gameObject()).y);
    }
    EXPECT_LE(highest, 1.4f + kNear);
    EXPECT_NEAR(highest, 1.4f, 0.01f);
}

// Testing at drag end: a drop far from every cavity sends the pitcher back in
// about 0.5 s to where this drag began, with its shadow fading back in.
TEST_F(MakeIceTest, DropFarAwayGlidesBackToWhereThisDragBegan) {
    enterChoosing();
    choose(1);
    DragItem* p = pitcher();
    Transform& t = p->gameObject().transform();
    // The pitcher stands somewhere else than where the scene placed it.
    Vec3 moved = t.position() + Vec3{-0.3f, 0.2f, 0};
    t.setPosition(moved);
    Vec2 grab = Driver::screenOf(*pitcherGrip());
    carry(grab, worldOf(&p->gameObject()), Vec3{-2.2f, 1.2f, 0}, 1.0, false);
    EXPECT_NEAR(p->Shadow->color.a, 0.0f, kNear) << "the shadow hides while carried";
    EXPECT_FALSE(p->bMovingBack) << "held still over nothing, the pitcher waits";
    driver.release(EventSystem::get().pointer().position);
    double released = now();
    driver.step();
    EXPECT_TRUE(p->bMovingBack);
    driver.runUntil([&] { return !p->bMovingBack; }, 2);
    EXPECT_NEAR(now() - released, 0.5, 0.05);
    EXPECT_NEAR(worldOf(&p->gameObject()).x, moved.x, kNear);
    EXPECT_NEAR(worldOf(&p->gameObject()).y, moved.y, kNear);
    EXPECT_EQ(p->gameObject().parent()->name, "PitcherHolder");
    EXPECT_NEAR(p->Shadow->color.a, 1.0f, kNear);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 1);
}

// Testing at drag end: held over a cavity, nothing happens until the finger
// lifts; then the pitcher glides in over about 1/3 s and pours. Touches while
// it glides or pours change nothing, and the water grows over about 1 s from
// the pouring start event.
TEST_F(MakeIceTest, PitcherSnapsOnLiftPoursAndIgnoresTouchesWhilePouring) {
    enterChoosing();
    choose(4);
    DragItem* p = pitcher();
    GameObject* target = cavity(1);
    GameObject* water = target->child(0);
    carry(Driver::screenOf(*pitcherGrip()), worldOf(p->TestPoint), worldOf(target), 1.5, false);
    EXPECT_EQ(p->targetPointIndex, -1) << "no test while the finger is down";
    EXPECT_TRUE(p->bDrag);
    driver.release(EventSystem::get().pointer().position);
    double released = now();
    driver.step();
    EXPECT_EQ(p->targetPointIndex, 1);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 0);

    // A touch during the glide is dead.
    Vec2 grip = Driver::screenOf(*pitcherGrip());
    driver.press(grip);
    driver.step();
    driver.move(grip + Vec2{200, 200});
    driver.step();
    EXPECT_FALSE(p->bDrag);
    // The glide (3 x fixed step per step) ends at the cavity and the pour begins.
    Vec3 at = worldOf(target);
    Animator* anim = p->anim;
    ASSERT_TRUE(driver.runUntil([&] { return anim->isInState("PitcherFillMold"); }, 1));
    EXPECT_NEAR(now() - released, 1.0 / 3.0, 0.05);
    EXPECT_NEAR((worldOf(&p->gameObject()) - at).xy().length(), 0.0f, kNear);
    driver.release(grip + Vec2{200, 200});

    // The pouring start event comes 0.4 s into the animation.
    ASSERT_TRUE(driver.runUntil([&] { return water->activeSelf(); }, 1));
    EXPECT_TRUE(anim->isInState("PitcherFillMold"));
    double started = now();
    {
        // The stream shows while it pours, running from the spout into this cavity.
        GameObject* stream = p->gameObject().find("PitcherAnim/Stream");
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(stream->activeInHierarchy());
        EXPECT_GT(stream->getComponent<Image>()->color.a, 0.9f);
        Rect s = stream->transform().localRect();
        Vec2 end = stream->transform().localToWorld().apply({s.x + s.w / 2, s.y});
        Vec2 inCavity = target->transform().localToWorld().inverse().apply(end);
        EXPECT_TRUE(target->transform().localRect().contains(inCavity)) << "the stream ends in the cavity";
    }
    driver.runFor(0.5);
    EXPECT_NEAR(water->transform().localScale().x, 0.5f, 0.04f);
    // Another touch in the middle of the pour.
    driver.drag(Driver::screenOf(*pitcherGrip()), {100, 100}, 0.2);
    EXPECT_NEAR(worldOf(&p->gameObject()).x, at.x, kNear);
    ASSERT_TRUE(driver.runUntil([&] { return water->transform().localScale().x >= 1; }, 1));
    EXPECT_NEAR(now() - started, 1.0, 0.05);

    // The end event: the cavity is done, the pitcher goes back and can be taken again.
    ASSERT_TRUE(driver.runUntil([&] { return p->bMovingBack; }, 2));
    EXPECT_EQ(p->TargetPoint[1], nullptr);
    EXPECT_EQ(p->targetPointIndex, -1);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 1);
}

// A poured cavity is no target any more: dropping over it again pours into the
// nearest one left, and after the last the pitcher stays done and the scene
// takes it away.
TEST_F(MakeIceTest, PouredCavityIsNeverPouredTwice) {
    enterChoosing();
    choose(3);
    DragItem* p = pitcher();
    pourInto(0);
    ASSERT_TRUE(driver.runUntil([&] { return pitcherAtRest(); }, 6));
    EXPECT_EQ(p->TargetPoint[0], nullptr);
    GameObject* first = cavity(0);
    pourInto(0);  // over the poured cavity again
    EXPECT_NE(p->targetPointIndex, 0);
    EXPECT_GE(p->targetPointIndex, 1);
    ASSERT_TRUE(driver.runUntil([&] { return pitcherAtRest(); }, 6));
    EXPECT_TRUE(first->child(0)->activeSelf());
    int left = 0;
    for (auto* t : p->TargetPoint) left += t != nullptr;
    EXPECT_EQ(left, 2);
    for (int i = 1; i < 4; ++i)
        if (p->TargetPoint[static_cast<size_t>(i)]) {
            pourInto(i);
            ASSERT_TRUE(driver.runUntil([&] { return !pitcher() || pitcherAtRest() || p->bIskoriscen; }, 6));
        }
    EXPECT_TRUE(p->bIskoriscen);
    EXPECT_FALSE(p->enabled()) << "the scene switches the pitcher off for its exit";
    ASSERT_TRUE(driver.runUntil([&] { return pitcher() == nullptr; }, 2)) << "the pitcher flies off";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(cavity(i)->child(0)->activeSelf());
}

// Of two targets at the same distance the earlier one wins.
TEST_F(MakeIceTest, EqualDistancesGoToTheEarlierTarget) {
    enterChoosing();
    choose(5);
    DragItem* p = pitcher();
    GameObject* a = cavity(0);
    GameObject* b = cavity(1);  // beside a, same height
    Vec3 middle = (worldOf(a) + worldOf(b)) * 0.5f;
    p->TestPoint->transform().setPosition(middle);
    p->TargetPoint = {b, a};
    p->TestTarget();
    EXPECT_EQ(p->targetPointIndex, 0);
    p->StopAllCoroutines();
    p->TargetPoint = {a, b};
    p->TestTarget();
    EXPECT_EQ(p->targetPointIndex, 0);
    EXPECT_EQ(p->TargetPoint[0], a);
}

// The water grows for about 1 s; an animation end event arriving sooner stops
// the growth with the pitcher's other sequences.
TEST_F(MakeIceTest, EarlyAnimationEndStopsTheWaterGrowing) {
    enterChoosing();
    choose(6);
    DragItem* p = pitcher();
    GameObject* water = cavity(2)->child(0);
    p->targetPointIndex = 2;
    p->PitcherFillMold();
    driver.runFor(0.3);
    float grown = water->transform().localScale().x;
    EXPECT_NEAR(grown, 0.3f, 0.03f);
    p->AnimationFinished();
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(water->transform().localScale().x, grown);
    EXPECT_EQ(p->TargetPoint[2], nullptr);
}

// Losing and regaining focus during a drag ends it: the tool goes back, and
// lifting the finger later does nothing more.
TEST_F(MakeIceTest, FocusRegainedDuringADragSendsTheToolBack) {
    enterChoosing();
    choose(7);
    DragItem* p = pitcher();
    Vec3 start = worldOf(&p->gameObject());
    carry(Driver::screenOf(*pitcherGrip()), worldOf(p->TestPoint), worldOf(cavity(0)), 0.5, false);
    driver.focus(false);
    driver.step();
    EXPECT_TRUE(p->bDrag) << "losing focus alone changes nothing";
    driver.focus(true);
    driver.step();
    EXPECT_FALSE(p->bDrag);
    EXPECT_TRUE(p->bMovingBack);
    driver.release(EventSystem::get().pointer().position);
    driver.step();
    EXPECT_EQ(p->targetPointIndex, -1) << "the lift after the return tests nothing";
    driver.runUntil([&] { return !p->bMovingBack; }, 2);
    EXPECT_NEAR(worldOf(&p->gameObject()).x, start.x, kNear);
    EXPECT_NEAR(worldOf(&p->gameObject()).y, start.y, kNear);
    EXPECT_FALSE(cavity(0)->child(0)->activeSelf());
}

// A tool other than the enabled one cannot be picked up for the whole drag.
TEST_F(MakeIceTest, DragOfADisabledToolStaysDead) {
    enterChoosing();
    choose(8);
    DragItem* p = pitcher();
    DragItem::OneItemEnabledNo = 2;
    Vec3 start = worldOf(&p->gameObject());
    carry(Driver::screenOf(*pitcherGrip()), worldOf(p->TestPoint), worldOf(cavity(0)), 0.3, false);
    DragItem::OneItemEnabledNo = 1;  // enabled again while the finger is still down
    driver.move(EventSystem::get().pointer().position + Vec2{30, 30});
    driver.runFor(0.3);
    driver.release(EventSystem::get().pointer().position);
    driver.runFor(0.5);
    EXPECT_FALSE(p->bDrag);
    EXPECT_NEAR(worldOf(&p->gameObject()).x, start.x, kNear);
    EXPECT_EQ(p->targetPointIndex, -1);
}

// Continuous testing (the mould): it snaps into the freezer while the finger
// is still down, shrinking to (0.7, 0.35); lifting afterwards does nothing.
TEST_F(MakeIceTest, MouldSnapsIntoTheFreezerWhileTheFingerIsDown) {
    enterChoosing();
    choose(2);
    pourAllAndWaitForFreezer();
    DragItem* tool = mold()->getComponent<DragItem>();
    EXPECT_FALSE(tool->bTestOnlyOnEndDrag);
    EXPECT_FLOAT_EQ(tool->testDistance, 1.9f);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 2);
    // Carry it only to just within 1.9 of the shelf (the ceiling keeps it below 1.4).
    Vec3 goal = worldOf(shelf()) + Vec3{0, -1.8f, 0};
    carry(Driver::screenOf(*mold()), worldOf(mold()), goal, 1.0, false);
    EXPECT_TRUE(tool->bIskoriscen);
    EXPECT_FALSE(tool->bDrag);
    EXPECT_EQ(mold()->parent()->name, "MoldHolder2");
    EXPECT_EQ(DragItem::OneItemEnabledNo, 0);
    driver.release(EventSystem::get().pointer().position);
    driver.step();
    EXPECT_FALSE(tool->bMovingBack);
    EXPECT_NEAR(worldOf(mold()).y, worldOf(shelf()).y, 0.01f);
    EXPECT_NEAR(mold()->transform().localScale().x, 0.7f, 0.01f);
    EXPECT_NEAR(mold()->transform().localScale().y, 0.35f, 0.01f);
}

}  // namespace fv
