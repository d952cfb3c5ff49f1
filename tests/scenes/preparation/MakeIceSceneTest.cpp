#include <cmath>

#include "MakeIceFixture.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/anim/Animator.h"
#include "platform/host/Screen.h"
#include "shell/LevelTransition.h"

namespace fv {

// The row starts at its right end, glides in about 2 s to the sixth entry,
// and only then do the arrows appear.
TEST_F(MakeIceTest, IntroGlidesFromTheRightEndToTheSixthEntry) {
    StartAt("MakeIce");
    ASSERT_TRUE(WaitForScene("MakeIce"));
    MakeIceScene* s = scene();
    double start = now();
    EXPECT_NEAR(s->rowPosition(), 1.0f, 1e-4f);
    EXPECT_FALSE(s->ButtonScrollNext->activeSelf());
    ASSERT_TRUE(driver.runUntil([&] { return s->phase == 1; }, 5));
    EXPECT_NEAR(now() - start, 2.7, 0.1);
    GameObject* content = s->MoldsRow->contentObject();
    float sixth = content->child(5)->transform().anchoredPosition().x / content->transform().size().x;
    EXPECT_NEAR(s->rowPosition(), sixth, 1e-3f);
    EXPECT_LT(sixth, 0.8f) << "the glide is worth watching";
    EXPECT_TRUE(s->ButtonScrollNext->activeSelf());
    EXPECT_TRUE(s->ButtonScrollPrev->activeSelf());
    EXPECT_EQ(DragItem::OneItemEnabledNo, 0) << "no tool during the choice";
}

// Holding an arrow scrolls half the row a second; the release lets it coast,
// slowing by 5 % a frame, and the coasting stops at the end of the row.
TEST_F(MakeIceTest, ArrowsScrollAndTheRowCoastsToAStop) {
    enterChoosing();
    MakeIceScene* s = scene();
    Vec2 prev = Driver::screenOf(*s->ButtonScrollPrev);
    float p0 = s->rowPosition();
    driver.press(prev);
    driver.runFor(0.5);
    EXPECT_NEAR(p0 - s->rowPosition(), 0.25f, 0.02f);
    driver.release(prev);
    driver.step();
    float released = s->rowPosition();
    driver.runFor(2);
    // Coasting adds speed x frame time x (0.95 + 0.95^2 + ...) until it fades.
    float coast = 0.5f / 60.0f * 0.95f / 0.05f;
    EXPECT_NEAR(released - s->rowPosition(), coast, 0.03f);
    EXPECT_GT(s->inertia, -0.051f);

    // Held to the left end and beyond: the row stays at 0.
    driver.press(prev);
    driver.runFor(3);
    driver.release(prev);
    driver.runFor(1);
    EXPECT_NEAR(s->rowPosition(), 0.0f, 1e-4f);
    Vec2 next = Driver::screenOf(*s->ButtonScrollNext);
    driver.press(next);
    driver.runFor(0.4);
    EXPECT_NEAR(s->rowPosition(), 0.2f, 0.02f);
    driver.release(next);
    driver.step();
    // Let go, the right arrow coasts on to the right as the left one does to the left.
    released = s->rowPosition();
    driver.runFor(2);
    EXPECT_NEAR(s->rowPosition() - released, coast, 0.03f);
    EXPECT_LT(s->inertia, 0.051f);
}

// A tap on a mould picture stores its number - 1; taps in the intro, after a
// drag, or on anything else are ignored.
TEST_F(MakeIceTest, TappingAMouldStoresItsNumberAndIgnoresOtherTaps) {
    StartAt("MakeIce");
    ASSERT_TRUE(WaitForScene("MakeIce"));
    MakeIceScene* s = scene();
    GameData::selectedMold = 7;
    driver.runFor(1.0);
    driver.tapAt(Driver::screenOf(*entryPicture(7)));
    EXPECT_EQ(s->SelectedMold, nullptr) << "in the intro";
    ASSERT_TRUE(driver.runUntil([&] { return s->phase == 1; }, 5));

    // A drag across the row scrolls it and chooses nothing.
    MoldsRowTo(3);
    Vec2 at = Driver::screenOf(*entryPicture(3));
    driver.drag(at, at + Vec2{-250, 0}, 0.3);
    driver.runFor(1);
    EXPECT_EQ(s->SelectedMold, nullptr);
    // The row's own background is not a mould.
    GameObject* row = &s->MoldsRow->gameObject();
    Vec2 edge = Driver::screenOfWorld(worldOf(row) + Vec3{0, 1.0f, 0});
    driver.tapAt(edge);
    EXPECT_EQ(s->SelectedMold, nullptr);
    EXPECT_EQ(GameData::selectedMold, 7);

    // An entry whose name does not end in a number chooses nothing.
    MoldsRowTo(4);
    entryPicture(4)->parent()->name = "Mold4b";
    driver.tapAt(Driver::screenOf(*World::get().find("Canvas/MoldsRow/Content/Mold4b/Mold")));
    EXPECT_EQ(s->SelectedMold, nullptr);

    MoldsRowTo(3);
    driver.tapAt(Driver::screenOf(*entryPicture(3)));
    EXPECT_EQ(GameData::selectedMold, 2);
    ASSERT_NE(s->SelectedMold, nullptr);
    EXPECT_EQ(s->SelectedMold->parent(), s->MoldEndPosition);
    EXPECT_EQ(s->phase, 2);
    EXPECT_FALSE(s->ButtonScrollNext->activeSelf());
    EXPECT_EQ(audio().countPlays("MoldSelected"), 1);
    // A second tap while it flies changes nothing.
    MoldsRowTo(5);
    driver.tapAt(Driver::screenOf(*entryPicture(5)));
    EXPECT_EQ(GameData::selectedMold, 2);
}

// The flight's progress per frame is the frame time times the row position:
// from the row's left end it starts slowly, then lands at the work spot at 1.5
// times its size, the row is gone and the pitcher gets the cavities.
TEST_F(MakeIceTest, FlightFromTheLeftEndStartsSlowlyAndEndsAtTheWorkSpot) {
    auto firstFrames = [&](int number, float rowAt) {
        enterChoosing();
        scene()->MoldsRow->setHorizontalNormalizedPosition(rowAt);
        driver.step();
        GameObject* picture = entryPicture(number);
        driver.tapAt(Driver::screenOf(*picture));
        Vec3 start = picture->transform().localPosition();
        driver.step(5);
        return (picture->transform().localPosition() - start).length() / start.length();
    };
    float fromLeft = firstFrames(1, 0.0f);
    MakeIceScene* s = scene();
    ASSERT_TRUE(driver.runUntil([] { return DragItem::OneItemEnabledNo == 1; }, 10));
    EXPECT_EQ(GameData::selectedMold, 0);
    EXPECT_EQ(s->SelectedMold->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(s->SelectedMold->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(s->MoldsRow->gameObject().activeSelf());
    ASSERT_EQ(pitcher()->TargetPoint.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pitcher()->TargetPoint[static_cast<size_t>(i)], cavity(i));

    Relaunch();
    float fromRight = firstFrames(8, 1.0f);
    EXPECT_LT(fromLeft * 5, fromRight) << "from the left end the mould barely moves at first";
    EXPECT_GT(fromLeft, 0.0f) << "but it does move as the row scrolls on";
}

// The way up to the work spot: the straight line from the row, lifted by
// 500 x t x (1 - t), so 125 units above it half way.
TEST_F(MakeIceTest, TheMouldFliesOnAnArc125UnitsAboveTheStraightWay) {
    enterChoosing();
    scene()->MoldsRow->setHorizontalNormalizedPosition(1.0f);
    driver.step();
    GameObject* picture = entryPicture(8);
    driver.tapAt(Driver::screenOf(*picture));
    ASSERT_EQ(scene()->SelectedMold, picture);
    Vec3 start = picture->transform().localPosition();
    ASSERT_GT(std::fabs(start.x), 50.0f);
    float lift = 0;
    for (int i = 0; i < 600 && DragItem::OneItemEnabledNo != 1; ++i) {
        driver.step();
        Vec3 p = picture->transform().localPosition();
        float t = 1 - p.x / start.x;
        lift = std::max(lift, p.y - start.y * (1 - t));
    }
    EXPECT_NEAR(lift, 125, 2);
}

// From the mould's snap into the freezer: the door closes at once, the hum at
// 0.3 s, ice at 3 s, the door opens at 5 s, the mould is out at 7 s, and the
// scene asks for "CutFruit" about 10 s after the snap.
TEST_F(MakeIceTest, FreezingTimeline) {
    enterChoosing();
    choose(4);
    pourAllAndWaitForFreezer();
    EXPECT_NEAR(worldOf(scene()->Freezer).x, worldOf(scene()->FreezerEndPosition).x, 1e-3f);
    audio().events.clear();
    Animator* door = scene()->Freezer->child(0)->getComponent<Animator>();
    EXPECT_FALSE(door->enabled());
    carry(Driver::screenOf(*mold()), worldOf(mold()), worldOf(shelf()), 0.0, false);
    ASSERT_TRUE(driver.runUntil([&] { return mold()->getComponent<DragItem>()->bIskoriscen; }, 2));
    double snapped = now();
    driver.release(EventSystem::get().pointer().position);
    ASSERT_TRUE(driver.runUntil([&] { return door->enabled(); }, 2));
    double frozenStart = now();
    EXPECT_NEAR(frozenStart - snapped, 0.1 + 1.0 / 3.0, 0.06) << "the glide, then 0.1 s";
    EXPECT_EQ(mold()->getComponent<DragItem>(), nullptr);
    EXPECT_NEAR(cueTime("FreezerDoorClose") - frozenStart, 0.0, 0.02);
    ASSERT_TRUE(driver.runUntil([&] { return cavity(0)->child(1)->activeSelf(); }, 4));
    EXPECT_NEAR(now() - frozenStart, 3.0, 0.02);
    EXPECT_NEAR(cueTime("FreezerOnSound") - frozenStart, 0.3, 0.02);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cavity(i)->child(1)->activeSelf());
        EXPECT_FALSE(cavity(i)->child(0)->activeSelf());
    }
    driver.runUntil([&] { return cueTime("FreezerDoorOpen") >= 0; }, 3);
    EXPECT_NEAR(cueTime("FreezerDoorOpen") - frozenStart, 5.0, 0.02);
    double humStopped = -1;
    for (auto& e : audio().events)
        if (e.what == "stop" && e.clip == "FreezerOnSound" && humStopped < 0) humStopped = e.time;
    EXPECT_NEAR(humStopped - frozenStart, 5.0, 0.02) << "the hum ends as the door opens";
    ASSERT_TRUE(driver.runUntil([&] { return mold()->transform().localScale().x >= 1.8f - 1e-4f; }, 3));
    EXPECT_NEAR(now() - frozenStart, 7.0, 0.05);
    EXPECT_NEAR(worldOf(mold()).y, worldOf(scene()->MoldEndPosition3).y, 1e-3f);
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 5));
    EXPECT_NEAR(now() - snapped, 10.4, 0.15);
    EXPECT_EQ(LevelTransition::nextLevelName, "CutFruit");
    EXPECT_GE(audio().countPlays("ActionCompleted"), 1);
    EXPECT_TRUE(WaitForScene("CutFruit"));
}

// While the home confirmation is open nothing moves: the mould's flight and
// the freezer's waits stand still; "No" lets them go on 1 s (real time) later.
TEST_F(MakeIceTest, HomeConfirmationPausesTheScene) {
    enterChoosing();
    MoldsRowTo(2);
    driver.tapAt(Driver::screenOf(*entryPicture(2)));
    driver.step(10);
    Transform& m = scene()->SelectedMold->transform();
    ASSERT_TRUE(Driver::screenOf(*find(AreYouSure::kHomeButton)).x >= 0);
    driver.tap(AreYouSure::kHomeButton);
    driver.step(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Vec3 held = m.localPosition();
    driver.runFor(3);
    EXPECT_EQ(m.localPosition(), held);
    driver.runFor(1.0);  // the click blocker lets go after 0.5 s of real time
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    double answered = now();
    driver.runUntil([] { return Time::timeScale() > 0; }, 2);
    EXPECT_NEAR(now() - answered, 1.0, 0.05);
    EXPECT_EQ(m.localPosition(), held);
    driver.step(3);
    EXPECT_NE(m.localPosition(), held) << "the flight goes on";

    // The freezer's waits stop too.
    ASSERT_TRUE(driver.runUntil([] { return DragItem::OneItemEnabledNo == 1; }, 10));
    driver.runFor(0.2);
    pourAllAndWaitForFreezer();
    carry(Driver::screenOf(*mold()), worldOf(mold()), worldOf(shelf()), 0.6);
    audio().events.clear();
    driver.runFor(1.0);
    driver.back();  // the back key opens the same confirmation
    driver.runFor(10);
    EXPECT_EQ(cueTime("FreezerDoorOpen"), -1.0);
    EXPECT_FALSE(cavity(0)->child(1)->activeSelf()) << "no ice while paused";
    EXPECT_FALSE(LevelTransition::Instance->bLoadScene);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    ASSERT_TRUE(driver.runUntil([&] { return cavity(0)->child(1)->activeSelf(); }, 5));
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 12));
    EXPECT_EQ(LevelTransition::nextLevelName, "CutFruit");
}

// The tools stand still in a pause too: a pour stops half way, water and
// pitcher alike, and finishes after "No".
TEST_F(MakeIceTest, HomeConfirmationPausesAPour) {
    enterChoosing();
    choose(6);
    GameObject* water = cavity(3)->child(0);
    pourInto(3);
    ASSERT_TRUE(driver.runUntil([&] { return water->activeSelf(); }, 2));
    driver.runFor(0.4);
    driver.tap(AreYouSure::kHomeButton);
    driver.step(2);
    float grown = water->transform().localScale().x;
    float tilt = pitcherGrip()->transform().localRotation();
    EXPECT_GT(grown, 0.3f);
    EXPECT_LT(grown, 0.7f);
    driver.runFor(4);
    EXPECT_FLOAT_EQ(water->transform().localScale().x, grown);
    EXPECT_FLOAT_EQ(pitcherGrip()->transform().localRotation(), tilt);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 0);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    ASSERT_TRUE(driver.runUntil([&] { return water->transform().localScale().x >= 1; }, 3));
    ASSERT_TRUE(driver.runUntil([&] { return pitcherAtRest(); }, 4));
    EXPECT_EQ(pitcher()->TargetPoint[3], nullptr);
}

// The scene widens the pointer's drag threshold to 0.9 cm for its row and
// gives the next scene back the threshold it found.
TEST_F(MakeIceTest, SceneLeavesTheDragThresholdAsItFoundIt) {
    float before = EventSystem::get().pixelDragThreshold;
    enterChoosing();
    EXPECT_NEAR(EventSystem::get().pixelDragThreshold, 0.9f * Screen::dpi() / 2.54f, 1e-3f);
    World::get().loadScene("CutFruit");
    driver.step(2);
    EXPECT_FLOAT_EQ(EventSystem::get().pixelDragThreshold, before);
}

}  // namespace fv
