/*
 * Plays the flavour scene through simulated touches, stepped frames and direct calls, then checks
 * the slider, the cup and the stored levels. Each test enters with ten container levels; those
 * that need a handle at once use the settled entry, because the start sequence gives none until
 * about three seconds in. A moved row passes through a fixed order: drag, coast (bInertia), glide
 * (bSnapToPlace), then a new activeHandle. Pouring adds units to the cup while a shared counter
 * lowers the level in GameData by one for every seven. Pressing an empty container saves the
 * levels and the cup and leads on to MakeIce.
 */
#include <cmath>

#include "SelectFlavorFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "shell/LevelTransition.h"
#include "shell/SoundManager.h"
#include "state/PrefKeys.h"

namespace fv {

using FlavourRow = FlavourScene;

// One level is worth seven units, so a container at 99 gives 99 * 7 = 693. The slider is called
// directly here, which tests the count apart from touch and animation timing.
TEST_F(FlavourRow, AFullContainerGivesExactly693PouredUnits) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SlushyFlavorsSlider* r = row();
    int units = 0;
    // The cap of 1000 lies well above 693, so a level that stopped falling would fail the count
    // below instead of looping forever.
    while (GameData::FlavorsContainersList[0] > 0 && units < 1000) {
        r->DecreaseSlushyInContainer();
        ++units;
    }
    EXPECT_EQ(units, 693);
    EXPECT_EQ(slushAt(1), (Vec2{0, -300}));
    EXPECT_EQ(item(1)->find("Top")->getComponent<Image>()->sprite, r->EmptyContainerGraphics[0]);
    EXPECT_EQ(item(1)->find("Bottom")->getComponent<Image>()->sprite, r->EmptyContainerGraphics[1]);
    // Fourteen more units are worth two whole levels, so a counter without a floor at zero would
    // show -2 here.
    for (int i = 0; i < 14; ++i) r->DecreaseSlushyInContainer();
    EXPECT_EQ(GameData::FlavorsContainersList[0], 0) << "never below empty";
}

TEST_F(FlavourRow, EveryContainerShowsItsLevelAndLookFromTheStoredList) {
    Enter({99, 0, 50, 1, 0, 0, 0, 0, 0, 33});
    GameData::FlavorsContainersList = {};  // stale levels in memory: the scene shows the stored ones
    // The second load has to rebuild the row from the saved string, because the list in memory was
    // just zeroed.
    World::get().loadScene("SelectFlavor");
    driver.step(2);
    SlushyFlavorsSlider* r = row();
    EXPECT_EQ(r->childCount, 10);
    EXPECT_FLOAT_EQ(r->horizontalStep, 0.1f);
    // The slush sits at y = -300 + 3 * level: 99 gives -3, 50 gives -150, 33 gives -201 and an
    // empty container -300.
    EXPECT_EQ(slushAt(1), (Vec2{0, -3}));
    EXPECT_EQ(slushAt(2), (Vec2{0, -300}));
    EXPECT_EQ(slushAt(3), (Vec2{0, -150}));
    EXPECT_EQ(slushAt(10), (Vec2{0, -201}));
    // Level 1 already has the full picture: the look changes only at zero, while the height of the
    // slush shows the amount.
    EXPECT_EQ(item(4)->find("Top")->getComponent<Image>()->sprite, r->FullContainerGraphics[0]);
    EXPECT_EQ(item(5)->find("Bottom")->getComponent<Image>()->sprite, r->EmptyContainerGraphics[1]);
}

TEST_F(FlavourRow, TheTenFlavoursMatchTheCupColoursAndEachHasItsOwnFruit) {
    Enter({});
    // The order matters: container n takes entry n - 1 here and in FlavorColors, so moving a fruit
    // in one list alone would pair a badge with the wrong slush.
    const char* fruits[] = {"strawberry", "orange",     "lemon",  "lime",      "blueberry",
                            "grape",      "watermelon", "cherry", "pineapple", "raspberry"};
    ASSERT_EQ(cup()->FlavorColors.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(item(n)->find("SlushyMask/Slushy")->getComponent<Image>()->color,
                  cup()->FlavorColors[static_cast<size_t>(n - 1)])
            << n;
        EXPECT_EQ(item(n)->find("Badge")->getComponent<Image>()->sprite,
                  Assets::get().getSprite(std::string("badge_") + fruits[n - 1]))
            << n;
    }
}

// Where the row comes to rest after a release: a table of positions and speeds.
TEST_F(FlavourRow, TheCoastEndsWhenSlowOrNearAnEndAndSnapsToTheSlotUnderThePosition) {
    // A row that goes on coasting has no chosen container yet, so its item is 0 and is not
    // compared.
    struct Case {
        float p, vx;
        bool coasting;  // still coasting after the frame
        int item;
    };
    // Slots are 0.1 wide and start at 0, so 0.47 falls in the fifth. The speed limit is strict:
    // 99.9 ends the coast while exactly 100, either way, goes on. Near an end even 3000 stops, as
    // at 0.02 and 0.98.
    const Case cases[] = {
        {0.47f, 1500, true, 0},    {0.47f, -99, false, 5},   {0.47f, 99.9f, false, 5},
        {0.57f, -50, false, 6},  // moving towards 5, but p lies in 6's slot: no rounding along the motion
        {0.59f, 60, false, 6},     {0.02f, -3000, false, 1}, {0.98f, 3000, false, 10},
        {0.999f, 2000, false, 10}, {0.5f, -100, true, 0},    {0.3f, 100, true, 0},
    };
    EnterAndSettle({});
    SlushyFlavorsSlider* r = row();
    ScrollRect* sr = r->scrollRect;
    for (const Case& c : cases) {
        sr->setHorizontalNormalizedPosition(c.p);
        sr->setVelocity(c.vx);
        // Setting the flags by hand puts the slider in the state a release leaves behind, so one
        // step is enough to see its decision for this position and speed.
        r->bInertia = true;
        r->bSnapToPlace = false;
        driver.step();
        EXPECT_EQ(r->bInertia, c.coasting) << c.p << " " << c.vx;
        if (!c.coasting) {
            EXPECT_TRUE(r->bSnapToPlace);
            EXPECT_EQ(r->itemNo, c.item) << c.p << " " << c.vx;
            EXPECT_EQ(r->selectedFlavor, c.item);
        }
        r->bInertia = r->bSnapToPlace = false;
    }
}

TEST_F(FlavourRow, AFlungRowCoastsThenSnapsToTheSlotWhereItSlowed) {
    EnterAndSettle({});
    SlushyFlavorsSlider* r = row();
    Vec2 from = Driver::screenOf(*find("FlavorsHolder")) + Vec2{200, -60};
    driver.press(from);
    driver.step();
    // Six moves of 70 pixels, one per frame, cover the 420 at which the finger lifts. There is no
    // pause before the release, so the row keeps its speed.
    for (int i = 1; i <= 6; ++i) {  // a quick swipe to the left, let go while still moving
        driver.move(from - Vec2{static_cast<float>(i) * 70, 0});
        driver.step();
    }
    driver.release(from - Vec2{420, 0});
    driver.step();
    ASSERT_TRUE(r->bInertia) << "a fast release coasts";
    EXPECT_EQ(r->activeHandle, nullptr);
    int frames = 0;
    float p = 0, vx = 0;
    while (r->bInertia && frames < 600) {
        // Position and speed are read before each step, so after the loop they describe the row
        // going into the frame that ended the coast. That is why the speed check allows 110, a
        // little above the limit of 100.
        p = r->scrollRect->horizontalNormalizedPosition();
        vx = r->scrollRect->velocity();
        driver.step();
        ++frames;
    }
    ASSERT_FALSE(r->bInertia);
    EXPECT_GT(frames, 5) << "it coasted for a while";
    EXPECT_LT(std::fabs(vx), 110) << "it ended its coast once slow";
    EXPECT_EQ(r->itemNo, SlushyFlavorsSlider::ItemAt(p, 0.1f, 10)) << "the slot under the row, at " << p;
    EXPECT_GT(r->itemNo, 1);
    ASSERT_TRUE(driver.runUntil([&] { return !r->bSnapToPlace; }, 5));
    EXPECT_NEAR(r->scrollRect->horizontalNormalizedPosition(), r->RestPosition(r->itemNo), 0.001);
    EXPECT_EQ(r->activeHandle, item(r->itemNo)->find("HandleBG")->getComponent<Image>());
}

// Each frame covers 2 * 1/60 of the remaining distance, so 1/30 of it: from 0.31 the first step
// goes to about 0.3113. The glide slows as it nears its goal, hence two thresholds: the handle is
// given within 0.01, and the snap ends within 0.001.
TEST_F(FlavourRow, TheSnapGlidesByTwiceTheFrameTimeAndFreesTheHandleWithin1Percent) {
    EnterAndSettle({});
    SlushyFlavorsSlider* r = row();
    ScrollRect* sr = r->scrollRect;
    sr->setHorizontalNormalizedPosition(0.31f);  // container 4's slot, 0.04 short of its rest at 0.35
    sr->setVelocity(20);
    r->bInertia = true;
    driver.step();  // the coast ends: container 4
    ASSERT_EQ(r->itemNo, 4);
    EXPECT_EQ(r->activeHandle, item(1)->find("HandleBG")->getComponent<Image>()) << "not yet changed";
    float p = 0.31f, rest = 0.35f;
    int handleFrame = -1, restFrame = -1;
    for (int frame = 1; frame < 400 && restFrame < 0; ++frame) {
        driver.step();
        p += (rest - p) * 2.0f / 60.0f;
        ASSERT_NEAR(sr->horizontalNormalizedPosition(), p, 1e-4) << frame;
        // The check for a negative value keeps the first frame at which the handle appears; later
        // frames would otherwise overwrite it.
        if (handleFrame < 0 && r->activeHandle == item(4)->find("HandleBG")->getComponent<Image>())
            handleFrame = frame;
        if (!r->bSnapToPlace) restFrame = frame;
    }
    // 0.04 * (29/30)^n falls below 0.01 after 41 frames and below 0.001 after 109.
    EXPECT_EQ(handleFrame, 41);
    EXPECT_EQ(restFrame, 109);
    EXPECT_FALSE(item(1)->find("HandleBG")->getComponent<Image>()->raycastTarget)
        << "only the middle container's handle takes presses";
}

TEST_F(FlavourRow, TheDragThresholdIsHalfACentimetreOfTheScreen) {
    Enter({});
    // The threshold lives in the shared EventSystem, so it is put back at the end. The check
    // between is an EXPECT, which lets the restore run even when it fails.
    float before = EventSystem::get().pixelDragThreshold;
    row()->SetDragThreshold();
    // There are 2.54 cm to an inch, so a 254 dpi screen would give 50 pixels.
    EXPECT_NEAR(EventSystem::get().pixelDragThreshold, 0.5f * Screen::dpi() / 2.54f, 1e-3);
    EventSystem::get().pixelDragThreshold = before;
}

TEST_F(FlavourRow, ADraggedRowComesToRestWithTheChosenContainerInTheMiddle) {
    EnterAndSettle({});
    ScrollTo(4);
    EXPECT_EQ(row()->selectedFlavor, 4);
    EXPECT_NEAR(Driver::screenOf(*item(4)).x, Screen::width() / 2.0f, 1.5f);
}

TEST_F(FlavourRow, AfterADragOnlyTheMiddleContainersHandlePours) {
    EnterAndSettle({99, 99, 99, 0, 0, 0, 0, 0, 0, 0});
    ScrollTo(2);
    ASSERT_EQ(row()->selectedFlavor, 2);
    // Container 1 still shows at the left edge; its handle was the active one before the drag.
    Vec2 side = handlePoint(1);
    // The handle must be on the screen, or the press would miss it and the test would pass without
    // proving anything.
    ASSERT_GT(side.x, 0);
    driver.press(side);
    // Half a second is long enough for a live handle to start pouring, so an empty cup means that
    // the press was refused.
    driver.runFor(0.5);
    driver.release(side);
    driver.step();
    EXPECT_EQ(cup()->fillQuantity, 0) << "a press on a side container pours nothing";
    EXPECT_NE(handleAnim(2)->currentState(), "HandleDown");
    for (int n : {1, 3}) EXPECT_FALSE(item(n)->find("HandleBG")->getComponent<Image>()->raycastTarget) << n;
    PourLayers(2, 3);
    EXPECT_EQ(cup()->fillQuantity, 3) << "the middle handle pours";
}

TEST_F(FlavourRow, ARowScrolledAsSoonAsInputOpensGivesNoHandleUntilItRests) {
    Enter({99, 99, 99, 0, 0, 0, 0, 0, 0, 0});
    // Input is open by 2.2 s but the handle is handed out at about 3 s. The 60 moves below last
    // one second, so the finger is still down at that moment.
    driver.runFor(2.2);
    Vec2 from = Driver::screenOf(*find("FlavorsHolder")) + Vec2{0, -60};
    driver.press(from);
    driver.step();
    for (int i = 1; i <= 60; ++i) {  // still dragging when the start sequence hands out the handle
        driver.move(from - Vec2{static_cast<float>(i) * 6, 0});
        driver.step();
    }
    EXPECT_EQ(row()->activeHandle, nullptr);
    EXPECT_FALSE(item(1)->find("HandleBG")->getComponent<Image>()->raycastTarget);
    driver.release(from - Vec2{360, 0});
    ASSERT_TRUE(driver.runUntil([&] { return row()->activeHandle != nullptr; }, 10));
    EXPECT_EQ(row()->activeHandle, item(row()->selectedFlavor)->find("HandleBG")->getComponent<Image>());
    EXPECT_LT(std::fabs(row()->scrollRect->horizontalNormalizedPosition() -
                        row()->RestPosition(row()->selectedFlavor)),
              0.01f)
        << "the handle comes with the row at rest";
}

TEST_F(FlavourRow, ARowStillGlidingWhenTheStartSequenceEndsGetsItsHandleOnArrival) {
    Enter({99, 99, 99, 99, 0, 0, 0, 0, 0, 0});
    driver.runFor(2.5);
    SlushyFlavorsSlider* r = row();
    // The row starts 0.045 from its rest. After 0.55 s, 33 frames of which the first ends the
    // coast, about 0.015 is left, so the start sequence ends while the handle is still withheld.
    r->scrollRect->setHorizontalNormalizedPosition(0.305f);  // a short coast into container 4's slot
    r->scrollRect->setVelocity(20);
    r->bInertia = true;
    driver.runFor(0.55);  // past 3 s; the glide to 0.35 is still more than 0.01 away
    ASSERT_GT(now() - entered, 3.0);
    ASSERT_GT(std::fabs(r->scrollRect->horizontalNormalizedPosition() - 0.35f), 0.01f);
    EXPECT_EQ(r->activeHandle, nullptr);
    ASSERT_TRUE(driver.runUntil([&] { return r->activeHandle != nullptr; }, 2));
    EXPECT_EQ(r->activeHandle, item(4)->find("HandleBG")->getComponent<Image>());
    EXPECT_LT(std::fabs(r->scrollRect->horizontalNormalizedPosition() - 0.35f), 0.01f);
}

// The counter belongs to the slider, not to a container, so units left over from one pour count
// towards the next level taken, whichever container that comes from.
TEST_F(FlavourRow, TheSeventhUnitCounterCarriesAcrossPoursAndContainers) {
    EnterAndSettle({99, 99, 0, 0, 0, 0, 0, 0, 0, 0});
    PourLayers(1, 6);
    EXPECT_EQ(GameData::FlavorsContainersList[0], 99) << "six units take nothing yet";
    // The second argument is the cup's total, not an amount to add: this pours four more. The
    // seventh unit takes a level and the last three stay in step.
    PourLayers(1, 10);
    EXPECT_EQ(GameData::FlavorsContainersList[0], 98);
    EXPECT_EQ(row()->step, 3);
    ScrollTo(2);
    int before = cup()->fillQuantity;
    // With 3 carried over, three more units bring the counter to 6 and take nothing; the fourth
    // makes 7 and lowers container 2.
    PourLayers(2, before + 3);
    EXPECT_EQ(GameData::FlavorsContainersList[1], 99);
    PourLayers(2, before + 4);
    EXPECT_EQ(GameData::FlavorsContainersList[1], 98) << "the first amount after 4 units, not 7";
    EXPECT_EQ(slushAt(2), (Vec2{0, -6}));
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "99;99;0;0;0;0;0;0;0;0;")
        << "pouring changes the list in memory only";
}

// Two levels hold 2 * 7 = 14 units, fewer than the press has time to pour, so the slider itself
// must stop the cup and raise the handle without a release.
TEST_F(FlavourRow, ARunningDryContainerLetsTheHandleUpAndStopsPouringUnderTheFinger) {
    EnterAndSettle({2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    driver.press(handlePoint(1));
    driver.runFor(0.3);
    EXPECT_EQ(handleAnim(1)->currentState(), "HandleDown");
    EXPECT_TRUE(row()->bHandleDown);
    driver.runFor(2.0);  // the finger stays on the handle
    EXPECT_EQ(GameData::FlavorsContainersList[0], 0);
    EXPECT_EQ(cup()->fillQuantity, 14);
    EXPECT_FALSE(cup()->bAddSlushy);
    EXPECT_FALSE(row()->bHandleDown);
    EXPECT_EQ(handleAnim(1)->currentState(), "HandleUp");
    EXPECT_EQ(item(1)->find("Top")->getComponent<Image>()->sprite, row()->EmptyContainerGraphics[0]);
    driver.release(handlePoint(1));
    driver.step();
    EXPECT_EQ(World::get().sceneName(), "SelectFlavor") << "letting go of a dry handle is no empty press";
}

TEST_F(FlavourRow, LeavingTheAppMidPourLetsTheHandleGo) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    driver.press(handlePoint(1));
    driver.runFor(0.5);
    ASSERT_TRUE(cup()->bAddSlushy);
    driver.focus(false);  // the finger's lift never arrives
    driver.step();
    // The amount is read after the step that handles the lost focus, so anything added later would
    // have to come from a pour that was still running.
    int poured = cup()->fillQuantity;
    EXPECT_FALSE(cup()->bAddSlushy);
    EXPECT_FALSE(row()->bHandleDown);
    EXPECT_EQ(handleAnim(1)->currentState(), "HandleUp");
    driver.focus(true);
    driver.runFor(2.0);
    EXPECT_EQ(cup()->fillQuantity, poured) << "the cup does not fill by itself on return";
    PourLayers(1, poured + 3);
    EXPECT_EQ(cup()->fillQuantity, poured + 3) << "a new press pours again";
}

TEST_F(FlavourRow, PressingAnEmptyContainerPulsesItPoursNothingAndLeavesForMakeIceWithTheCup) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Thirty units are four sevens and two over, so container 1 drops from 99 to 95, the value
    // expected in the saved string below.
    PourLayers(1, 30);
    ScrollTo(2);
    Vec3 start = item(2)->transform().localPosition();
    double pressed = now();
    driver.press(handlePoint(2));
    driver.step();
    // The flavour number starts at 1 and the colour list at 0, so flavour 2 goes with colour 1.
    EXPECT_EQ(GameData::selectedFlavor, 2);
    EXPECT_EQ(GameData::selectedFlavorColor, cup()->FlavorColors[1]);
    EXPECT_EQ(GameData::SlushImage, cup()->texture);
    EXPECT_EQ(GameData::SlushFillQuantity, 30);
    EXPECT_EQ(GameData::SlushLastUsedColor, cup()->tmpCol);
    // Pouring alone leaves the saved string untouched; this press writes the lowered levels, so
    // they are stored before the scene changes.
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "95;0;0;0;0;0;0;0;0;0;");
    EXPECT_NE(handleAnim(2)->currentState(), "HandleDown");
    EXPECT_EQ(audio().countPlays("EmptyFlavor"), 1);
    // About a quarter of a second in, the pulse is near its peak, more than 8% larger and about 30
    // units up. After 0.3 s more it must be back exactly, or repeated presses would shift the
    // container.
    driver.runFor(0.23);
    EXPECT_GT(item(2)->transform().localScale().x, 1.08f);
    EXPECT_NEAR(item(2)->transform().localPosition().y - start.y, 30, 3);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(item(2)->transform().localScale().x, 1.0f);
    EXPECT_NEAR(item(2)->transform().localPosition().y, start.y, 0.01);
    EXPECT_EQ(cup()->fillQuantity, 30) << "nothing poured";
    driver.release(handlePoint(2));
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
    // The second is counted from the press, not the release, so holding the finger down does not
    // delay the change of scene.
    EXPECT_NEAR(now() - pressed, 1.0, 0.05);
    EXPECT_EQ(LevelTransition::nextLevelName, "MakeIce");
}

}  // namespace fv

namespace fv {

// Pressing an empty container ends any pouring sound at once; the pouring
// and refilling sounds stop as the scene is left.
TEST_F(FlavourRow, AnEmptyContainerCutsThePouringSoundAndTheSceneStopsItsSoundsOnLeaving) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SoundManager* sm = SoundManager::Instance();
    ScrollTo(2);
    // The sound is started by hand because nothing is being poured; the press on the empty
    // container is then the one thing that can stop it.
    sm->Play_Sound(sm->FillCup);
    ASSERT_TRUE(sm->FillCup->isPlaying());
    driver.press(handlePoint(2));
    driver.step();
    EXPECT_FALSE(sm->FillCup->isPlaying()) << "stopped by the press, before the scene goes";
    // The load has not begun yet, which shows that the press silenced the sound and not the
    // scene's own clean-up.
    EXPECT_FALSE(LevelTransition::Instance->bLoadScene);
    driver.release(handlePoint(2));
    // Each pass enters the scene afresh, since the one before left it. The same sm pointer serves
    // throughout, so the test relies on the SoundManager outliving scene loads.
    for (AudioSource* cue : {sm->FillCup, sm->FillFlavor}) {
        EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        sm->Play_Sound(cue);
        LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
        driver.step();
        EXPECT_FALSE(cue->isPlaying()) << (cue == sm->FillCup ? "FillCup" : "FillFlavor");
        // Waiting for the arrival finishes this transition before the next pass enters the flavour
        // scene again.
        ASSERT_TRUE(WaitForScene("HomeScene", 5));
    }
}

}  // namespace fv
