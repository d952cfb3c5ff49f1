/*
 * Drags straws from the row into the cup and checks the snap, the slide back and the states in
 * between. Picking up a straw hides its image in the row, shows the dragged one and starts the
 * repeating TestTarget, which compares the tip with the target. A hit ends the drag and sets
 * bIskoriscen; halfway through the snap the dragged image gives way to the one in the cup, then
 * bStarwInCup is set, and bIskoriscen clears last. A miss, a pop-up or a return of focus during
 * the drag sends the straw back to its row through bMovingBack.
 */
#include "SlushDecorationFixture.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/anim/Animator.h"
#include "platform/data/Assets.h"
#include "shell/MenuManager.h"
#include "state/GameData.h"

namespace fv {

class StrawDrag : public SlushDecorationFixture {
protected:
    void SetUp() override {
        SlushDecorationFixture::SetUp();
        ReachToppings();
        ReachStraws();
    }
    std::string row(int n) const { return "Canvas/Straws/Straw" + std::to_string(n); }
    Image* rowImage(int n) const { return World::get().find(row(n))->getComponent<Image>(); }
    Vec3 tip() const { return straw()->testPoint->transform().position(); }
    Vec3 target() const { return straw()->TargetPoint->transform().position(); }
    bool dragShown() const { return straw()->image->enabled(); }
    bool cupShown() const { return straw()->strawCupImg->enabled(); }
    // Presses on straw n and keeps the finger down.
    void PickUp(int n) {
        driver.press(screenOf(row(n)));
        driver.step();
    }
    // Moves the held finger so the straw's tip heads for `at`, and lets it get there.
    void HoldTipAt(Vec3 at, double seconds = 1.5) {
        // The straw's root settles at the finger plus diffPos, and the tip hangs at a fixed offset
        // from the root, so both are taken off to find the finger's place. With the tip 2 below
        // the root, diffPos 0.5 up and a wanted tip height of 1, the finger goes to 1 + 2 - 0.5 =
        // 2.5, the root to 3 and the tip to 1. Call it only while a straw is held.
        Vec3 offset = tip() - straw()->transform().position();
        Vec3 finger = at - offset - straw()->diffPos;
        driver.move(Driver::screenOfWorld(finger));
        driver.runFor(seconds);
    }
    // Drags straw n into the cup and waits for it to settle in.
    void PutIn(int n) {
        driver.drag(screenOf(row(n)), Driver::screenOfWorld(target()), 0.8);
        // Two waits are needed: bStarwInCup comes first, but a new pick-up is refused until
        // bIskoriscen clears. A failed ASSERT here leaves only this helper, and the calling test
        // runs on.
        ASSERT_TRUE(driver.runUntil([this] { return straw()->bStarwInCup; }, 3));
        ASSERT_TRUE(driver.runUntil([this] { return !straw()->bIskoriscen; }, 3));
    }
};

TEST_F(StrawDrag, OnlyTheSidewaysDistanceOfTheTipDecides) {
    // The tip is placed by hand and the test is run once, for each case.
    struct Case {
        float dx, dy;
        bool snaps;
    };
    // A tip 0.29 to either side snaps and one at 0.3 does not, while 3 below or 2.5 above the
    // target makes no difference.
    const Case cases[] = {{0, -3, true},    {0, 2.5f, true},    {0.29f, 0, true},  {-0.29f, -1, true},
                          {0.3f, 0, false}, {-0.31f, 2, false}, {0.6f, -2, false}, {1.5f, 0, false}};
    PickUp(1);
    ASSERT_TRUE(straw()->bDrag);
    // The repeating test is stopped so that TestTarget runs only when the loop calls it, with the
    // tip where the case put it.
    straw()->CancelInvoke("TestTarget");
    for (const Case& c : cases) {
        straw()->testPoint->transform().setPosition(target() + Vec3{c.dx, c.dy, 0});
        straw()->TestTarget();
        EXPECT_EQ(straw()->bIskoriscen, c.snaps) << c.dx << ", " << c.dy;
        if (straw()->bIskoriscen) {
            // Undoes the hit before the next case; a flag left on would make a following miss look
            // like a snap.
            straw()->StopCoroutine("SnapToTarget");
            straw()->bIskoriscen = false;
        }
    }
}

TEST_F(StrawDrag, ATipHeldJustOutsideTheTargetNeverSnapsAndOneJustInsideDoes) {
    PickUp(4);
    // 0.34 lies just beyond the 0.3 limit, and the 0.02 tolerance below still keeps the tip
    // outside it. The way there must not cross the band around the target either, or the straw
    // would snap before it arrives.
    HoldTipAt(target() + Vec3{0.34f, -2.0f, 0});
    EXPECT_TRUE(straw()->bDrag);
    EXPECT_FALSE(straw()->bIskoriscen);
    EXPECT_NEAR(tip().x - target().x, 0.34f, 0.02f);
    HoldTipAt(target() + Vec3{0.2f, -2.5f, 0}, 0.5);
    EXPECT_TRUE(straw()->bIskoriscen || straw()->bStarwInCup);
    EXPECT_FALSE(straw()->bDrag);
}

TEST_F(StrawDrag, TheTopMarkerStopsAtTheCeiling) {
    PickUp(1);
    Vec2 high = Driver::screenOfWorld({-2.5f, 4.9f, 0});
    driver.move(high);
    driver.runFor(1.5);
    float top = straw()->TopLimitMove->transform().position().y;
    EXPECT_NEAR(top, 3.7f, 0.01f);
    driver.move(Driver::screenOfWorld({-2.5f, 1.0f, 0}));
    driver.runFor(1.5);
    EXPECT_LT(straw()->TopLimitMove->transform().position().y, 3.6f) << "below the ceiling it follows";
}

TEST_F(StrawDrag, TheSnapSplashesAndSoundsHalfwayAndLocksForOnePointOneSeconds) {
    PickUp(3);
    EXPECT_FALSE(rowImage(3)->enabled());
    EXPECT_TRUE(dragShown());
    double startAt = 0;
    // Zero hold time leaves the waiting to runUntil, so startAt is taken as soon as the hit shows.
    // The later timings count from it.
    HoldTipAt(target() + Vec3{0, -1.5f, 0}, 0);
    ASSERT_TRUE(driver.runUntil([&] { return straw()->bIskoriscen; }, 2));
    startAt = now();
    ASSERT_TRUE(driver.runUntil([&] { return !dragShown(); }, 2));
    EXPECT_NEAR(now() - startAt, 0.5, 0.04);
    EXPECT_TRUE(cupShown());
    EXPECT_EQ(audio().countPlays("Straw"), 1);
    // Reads the last sound played, so no other sound may follow the straw's before this point.
    EXPECT_NEAR(audio().events.back().time - startAt, 0.5, 0.04);
    EXPECT_TRUE(straw()->animSplashCup->isInState("splash"));
    EXPECT_EQ(straw()->strawCupImg->sprite, Assets::get().getSprite("straw_3"));
    ASSERT_TRUE(driver.runUntil([&] { return straw()->bStarwInCup; }, 2));
    EXPECT_NEAR(now() - startAt, 1.0, 0.04);
    EXPECT_TRUE(World::get().find("Canvas/ButtonNext"));
    // The index counts from 0 while rows and sprite names count from 1, so straw 3 is stored as 2.
    EXPECT_EQ(GameData::strawImgIndex, 2);
    EXPECT_TRUE(rowImage(3)->enabled()) << "the row's straw is back";
    // The straw's tip is on the target.
    Vec3 tipInCup = straw()->strawCup->transform().position() +
                    (World::get().find(row(3) + "/Tip")->transform().position() -
                     World::get().find(row(3))->transform().position());
    // The tip is worked out from the cup straw's position plus the tip offset of the straw in the
    // row, so the two must share the same scale and rotation.
    EXPECT_NEAR(tipInCup.x, target().x, 0.01f);
    EXPECT_NEAR(tipInCup.y, target().y, 0.01f);
    // Locked: another straw cannot be picked up until 1.1 s after the snap.
    driver.release(Driver::screenOfWorld(target()));
    driver.step();
    PickUp(1);
    EXPECT_FALSE(straw()->bDrag);
    driver.release(screenOf(row(1)));
    ASSERT_TRUE(driver.runUntil([&] { return !straw()->bIskoriscen; }, 2));
    // Counted from the hit: 1.0 s until the straw is in the cup, then 1.1 s of lock.
    EXPECT_NEAR(now() - startAt, 2.1, 0.04);
    PickUp(1);
    EXPECT_TRUE(straw()->bDrag);
}

TEST_F(StrawDrag, AStrawLetGoAwayFromTheCupSlidesBackInAQuarterSecond) {
    PickUp(1);
    HoldTipAt(target() + Vec3{-1.8f, -0.5f, 0}, 0.8);
    Vec3 home = World::get().find(row(1))->transform().position();
    driver.release(Driver::screenOfWorld({0, 0, 0}));
    driver.step();
    double releasedAt = now();
    EXPECT_TRUE(straw()->bMovingBack);
    ASSERT_TRUE(driver.runUntil([&] { return !dragShown(); }, 1));
    EXPECT_NEAR(now() - releasedAt, 0.25, 0.04);
    EXPECT_TRUE(rowImage(1)->enabled());
    EXPECT_NEAR(straw()->transform().position().x, home.x, 1e-3f);
    EXPECT_NEAR(straw()->transform().position().y, home.y, 1e-3f);
    driver.runFor(0.1);
    EXPECT_FALSE(straw()->bMovingBack);
    EXPECT_FALSE(straw()->strawOriginal);
    EXPECT_FALSE(straw()->bStarwInCup);
}

TEST_F(StrawDrag, LeavingAndComingBackMidDragSendsTheStrawBack) {
    PickUp(2);
    HoldTipAt(target() + Vec3{-1.2f, -1, 0}, 0.5);
    driver.focus(false);
    driver.step();
    EXPECT_TRUE(straw()->bDrag) << "losing focus alone changes nothing";
    driver.focus(true);
    driver.step();
    EXPECT_FALSE(straw()->bDrag);
    EXPECT_TRUE(straw()->bMovingBack);
    driver.runFor(0.5);
    EXPECT_TRUE(rowImage(2)->enabled());
    EXPECT_FALSE(dragShown());
}

TEST_F(StrawDrag, ASecondStrawReplacesTheFirstAndOneDroppedBesideLeavesTheCupEmpty) {
    PutIn(2);
    EXPECT_EQ(GameData::strawImgIndex, 1);
    driver.runFor(0.3);
    PutIn(4);
    EXPECT_EQ(GameData::strawImgIndex, 3);
    EXPECT_EQ(straw()->strawCupImg->sprite, Assets::get().getSprite("straw_4"));
    driver.runFor(0.3);
    // A new straw picked up hides the one in the cup; dropped beside, the cup stays empty.
    PickUp(1);
    EXPECT_FALSE(cupShown());
    EXPECT_FALSE(straw()->bStarwInCup);
    HoldTipAt(target() + Vec3{-1.5f, -1, 0}, 0.4);
    driver.release(Driver::screenOfWorld({0, 0, 0}));
    driver.runFor(0.6);
    EXPECT_FALSE(straw()->bStarwInCup);
    EXPECT_TRUE(World::get().find("Canvas/ButtonNext")) << "Next stays from the earlier snap";
    // The button still shows, so the click itself has to turn the player down while no straw is in
    // the cup.
    scene()->ButtonNextClicked();
    driver.runFor(1.0);
    EXPECT_FALSE(scene()->IsCoroutineRunning("LevelCompleted"));
}

TEST_F(StrawDrag, AStrawPickedUpWithItsTipUnderTheTargetGoesInOnceAndTheTipTestStops) {
    // Scene data may stand a straw of the row right under the cup.
    Transform& t = World::get().find(row(3))->transform();
    Vec3 p = t.position();
    // Only x changes, since the tip test ignores height.
    t.setPosition({target().x, p.y, p.z});
    PickUp(3);
    EXPECT_TRUE(straw()->bIskoriscen) << "the first tip test runs at once";
    driver.release(screenOf(row(3)));
    ASSERT_TRUE(driver.runUntil([this] { return straw()->bStarwInCup; }, 2));
    EXPECT_FALSE(straw()->IsInvoking("TestTarget"));
    // The straw was in the cup 1.0 s after the hit and the lock ends at 2.1 s, so two more seconds
    // reach well past it. A tip test still repeating would find the tip over the target and snap
    // again.
    driver.runFor(2.0);
    EXPECT_FALSE(straw()->bIskoriscen) << "no second snap after the lock";
    EXPECT_EQ(GameData::strawImgIndex, 2);
}

TEST_F(StrawDrag, NoPickUpWhileAPopUpIsOpen) {
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    ASSERT_FALSE(MenuManager::activeMenu.empty());
    PickUp(1);
    EXPECT_FALSE(straw()->bDrag);
    EXPECT_TRUE(rowImage(1)->enabled());
    // The finger is still down from the refused pick-up, so it is lifted before the pop-up is
    // answered.
    driver.release(screenOf(row(1)));
    driver.step();
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(1.0);
    ASSERT_TRUE(MenuManager::activeMenu.empty());
    PickUp(1);
    EXPECT_TRUE(straw()->bDrag) << "the pop-up was what held it";
}

TEST_F(StrawDrag, APopUpComingUpMidDragSendsTheStrawBack) {
    PickUp(2);
    HoldTipAt(target() + Vec3{-1.2f, -1, 0}, 0.5);
    driver.back();  // the home confirmation comes up under the held finger
    ASSERT_FALSE(MenuManager::activeMenu.empty());
    driver.step();
    EXPECT_FALSE(straw()->bDrag);
    EXPECT_TRUE(straw()->bMovingBack);
    // The finger lifts on the pop-up; the straw is home and stays there.
    driver.release(Driver::screenOfWorld(target()));
    driver.runFor(0.5);
    EXPECT_TRUE(rowImage(2)->enabled());
    EXPECT_FALSE(dragShown());
    EXPECT_FALSE(straw()->IsInvoking("TestTarget"));
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(1.0);
    Vec3 home = straw()->transform().position();
    driver.move(Driver::screenOfWorld(target()));
    driver.runFor(0.5);
    EXPECT_FALSE(straw()->bDrag);
    EXPECT_FALSE(straw()->bStarwInCup);
    // Compared exactly, with no tolerance: the straw must not have moved at all.
    EXPECT_EQ(straw()->transform().position(), home) << "no straw follows a lifted finger";
}

}  // namespace fv
