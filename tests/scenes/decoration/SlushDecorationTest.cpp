/*
 * Plays the slush decoration scene from the opening curtain to the change to the drink scene, and
 * checks timing, scrolling, placing, hints and what is stored for drinking. The stages have to be
 * passed in order: ReachToppings waits out the intro, TapTopping arms a picture and TapWorld
 * places it, ReachStraws presses the first Next and waits for the straws. A second Next, with a
 * straw in the cup, writes its place, size and index to GameData and moves on. Each topping exists
 * twice, on the visible cup and on the capture copy, and both holders must stay alike. Times are
 * measured from the scene's start or from a press.
 */
#include "SlushDecorationFixture.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/anim/Animator.h"
#include "platform/data/Assets.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/decoration/KindButton.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

class SlushDecoration : public SlushDecorationFixture {
protected:
    // 0 is the left end of the strip and 1 the right end, however wide the strip is.
    float position() const { return menu()->viewport->horizontalNormalizedPosition(); }
    const Sprite* picture(GameObject* o) const { return o->getComponent<Image>()->sprite; }
};

TEST_F(SlushDecoration, TheIntroBringsTheCupAndTheStripThenFreesInputWithTheFirstHint) {
    double start = now();
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    // Next pressed while the curtain is still opening does nothing.
    driver.runFor(0.5);
    driver.tapAt(screenOf("Canvas/ButtonNext"));
    driver.step();
    EXPECT_FALSE(scene()->bStraw);
    ASSERT_TRUE(driver.runUntil([this] { return scene()->animCup->isInState("ShowCup2"); }, 3));
    // The slack of 0.05 s is three frames at 60 a second.
    EXPECT_NEAR(now() - start, 1.1, 0.05);
    EXPECT_TRUE(menu()->animMenu->isInState("ShowMenu"));
    EXPECT_EQ(picture(World::get().find("Canvas/BottomBar/Strip/Viewport/Content/Button01/Icon")),
              menu()->fruits[0]);
    // The cup and the strip are already in view but input stays blocked for another 1.5 s, until
    // 2.6 s after the start.
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    ASSERT_TRUE(driver.runUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 3));
    EXPECT_NEAR(now() - start, 2.6, 0.05);
    EXPECT_EQ(Tutorial::Instance->phase, 0);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
}

TEST_F(SlushDecoration, AFreshStripGlidesRightFromInertiaOneUntilItIsWithinTheDeadBand) {
    // 1/60 s frames, inertia 1 slowing by 0.95 a frame: 59 frames of motion,
    // (1 - 0.95^59) / 0.05 / 60 = 0.317 of the strip; 0.95^59 = 0.0485 is kept.
    driver.runFor(1.5);
    EXPECT_NEAR(position(), 0.317f, 0.003f);
    // The glide ends because of the dead band, not the end of the strip: after 58 frames inertia
    // is 0.95^58 = 0.051, still above 0.05, so a 59th frame moves and leaves 0.0485. That rest is
    // kept, not set to zero.
    EXPECT_NEAR(menu()->inertia, 0.0485f, 0.001f);
    // The strip travels about 35 % of its width per second.
    float w = menu()->content->transform().size().x;
    float v = menu()->viewport->gameObject().transform().size().x;
    // Speed is in strip positions a second, and a full run from 0 to 1 moves the content by w - v
    // units. With w = 1000 and v = 600 it would be 350 / 401 = 0.87. The 1 keeps the divisor above
    // zero for a strip just as wide as its window.
    EXPECT_NEAR(menu()->speed, 0.35f * w / (w - v + 1), 1e-5f);
    EXPECT_GT(w, v);
}

TEST_F(SlushDecoration, ScrollingAndGlidingStepByStep) {
    // One call of Scroll: the arrows held, the inertia and position before it, and the position
    // and inertia expected after it.
    struct Case {
        const char* what;
        bool prev, next;
        float inertia, p;
        float expectP, expectInertia;
    };
    // A held arrow moves by speed, a glide by inertia alone, so s appears only in the arrow cases.
    const float dt = 1.0f / 60, s = menu()->speed;
    // A glide of 0.4 moves 0.4 / 60 = 0.0067 and slows to 0.4 * 0.95 = 0.38. From 0.999 that would
    // reach 1.0057, so the position is held at 1 while the inertia still slows. A glide that
    // starts at the end does not move and does not slow either. An inertia of exactly 0.05 already
    // counts as inside the dead band.
    const Case cases[] = {
        {"next held", false, true, 0, 0.5f, 0.5f + dt * s, 0},
        {"prev held", true, false, 0, 0.5f, 0.5f - dt * s, 0},
        {"prev held at the left end", true, false, 0, 0, 0, 0},
        {"next held at the right end", false, true, 0, 1, 1, 0},
        {"gliding right", false, false, 0.4f, 0.5f, 0.5f + dt * 0.4f, 0.38f},
        {"gliding left", false, false, -0.4f, 0.5f, 0.5f - dt * 0.4f, -0.38f},
        {"inside the dead band", false, false, 0.05f, 0.5f, 0.5f, 0.05f},
        {"a glide at the end keeps its inertia", false, false, 0.4f, 1, 1, 0.4f},
        {"a glide stops at the end", false, false, 0.4f, 0.999f, 1, 0.38f},
        {"a left glide at the left end", false, false, -0.4f, 0, 0, -0.4f},
    };
    for (const Case& c : cases) {
        // All three are set for each case, because Scroll changes the inertia and the menu would
        // carry it into the next one.
        menu()->bPrev = c.prev;
        menu()->bNext = c.next;
        menu()->inertia = c.inertia;
        // Called directly with no driver step between, so no frame of the scene can use up inertia
        // or move the strip.
        EXPECT_NEAR(menu()->Scroll(c.p, dt), c.expectP, 1e-5f) << c.what;
        EXPECT_NEAR(menu()->inertia, c.expectInertia, 1e-5f) << c.what;
    }
}

TEST_F(SlushDecoration, ArrowsScrollAtSpeedWhileHeldThenGlideAndEitherArrowClearsAGlide) {
    ReachToppings();
    float before = position(), s = menu()->speed;
    int clicks = audio().countPlays("ButtonClick2");
    Vec2 next = screenOf("Canvas/BottomBar/Strip/ButtonNextPage");
    driver.press(next);
    driver.runFor(0.5);
    // Allows one and a half frames of scrolling for the frame in which the press is seen.
    EXPECT_NEAR(position() - before, 0.5f * s, s / 60 * 1.5f);
    // The click belongs to the press: half a second of holding still counts once.
    EXPECT_EQ(audio().countPlays("ButtonClick2"), clicks + 1);
    driver.release(next);
    driver.step();
    // The release hands the scroll speed over as inertia, and the same frame already glides once,
    // hence one factor of 0.95.
    EXPECT_NEAR(menu()->inertia, s * 0.95f, 1e-4f) << "released at speed, one frame of glide";
    float released = position();
    driver.runFor(2.0);
    EXPECT_GT(position(), released + 0.1f);
    // A bound and not zero, since a glide that has died down keeps its last small value.
    EXPECT_LE(std::fabs(menu()->inertia), 0.05f);
    // Prev clears the glide and scrolls back.
    Vec2 prev = screenOf("Canvas/BottomBar/Strip/ButtonPrev");
    driver.press(prev);
    driver.step();
    // The rest left inside the dead band is cleared by the press, so it must be exactly zero and
    // not merely slower.
    EXPECT_EQ(menu()->inertia, 0.0f);
    float held = position();
    driver.runFor(0.3);
    EXPECT_LT(position(), held);
    driver.release(prev);
    driver.step();
    // Negative inertia glides left, the way the strip was last scrolled.
    EXPECT_LT(menu()->inertia, 0.0f);
}

TEST_F(SlushDecoration, ToppingsGoOnlyWhereAFreshPressLandsOnTheSlushInBothLayers) {
    ReachToppings();
    // The right place but nothing armed: both are needed for a topping.
    TapWorld(onSlush());
    EXPECT_EQ(placed(), 0) << "no topping armed yet";

    TapTopping(3);
    EXPECT_TRUE(scene()->bEnableCreateDec);
    EXPECT_EQ(scene()->sNewDecoration, menu()->fruits[2]);
    TapWorld({-2.4f, 3.0f, 0});
    TapWorld(onSlush(0, -3.5f));  // on the cup's body, below the slush top
    EXPECT_EQ(placed(), 0) << "off the slush top";

    // Off centre in both directions, so a topping dropped at the middle of the area would not
    // pass.
    Vec3 at = onSlush(0.5f, 0.3f);
    TapWorld(at);
    ASSERT_EQ(placed(), 1);
    // Names count from 00 in the order of placing, and the two copies of a topping share one name.
    GameObject* shown = dec("Canvas/Cup/DecorationsHolder", "dec00");
    GameObject* copy = dec("CanvasCapture/SlushCapture/DecorationsHolderCapture", "dec00");
    ASSERT_TRUE(shown && copy);
    EXPECT_NEAR(shown->transform().position().x, at.x, 0.02f);
    EXPECT_NEAR(shown->transform().position().y, at.y, 0.02f);
    // Compared by local position: the two holders sit in different canvases, so world positions
    // need not agree.
    EXPECT_NEAR(copy->transform().localPosition().x, shown->transform().localPosition().x, 0.01f);
    EXPECT_NEAR(copy->transform().localPosition().y, shown->transform().localPosition().y, 0.01f);
    EXPECT_EQ(shown->transform().size(), (Vec2{100, 100}));
    EXPECT_EQ(copy->transform().size(), (Vec2{100, 100}));
    EXPECT_EQ(picture(shown), menu()->fruits[2]);
    EXPECT_EQ(picture(copy), menu()->fruits[2]);
    EXPECT_TRUE(shown->getComponent<Image>()->preserveAspect);
    // One sound for the pair of copies, and none for the presses that missed.
    EXPECT_EQ(audio().countPlays("Decoration"), 1);

    // A press held and dragged over the slush places one topping, not one a frame.
    driver.press(Driver::screenOfWorld(onSlush(-0.5f)));
    // Twenty moves from -0.5 to 0.45, all on the slush.
    for (int i = 0; i < 20; ++i) {
        driver.move(Driver::screenOfWorld(onSlush(-0.5f + i * 0.05f)));
        driver.step();
    }
    driver.release(Driver::screenOfWorld(onSlush(0.5f)));
    driver.step();
    EXPECT_EQ(placed(), 2);
    // Nor does a press that began beside the slush and slid onto it.
    driver.press(Driver::screenOfWorld(onSlush(-1.6f)));
    driver.step();
    // The area's edge is at -1. The press begins at -1.6, and the fifth move, at -0.96, is the
    // first one inside; the last is at -0.16.
    for (int i = 0; i < 10; ++i) {
        driver.move(Driver::screenOfWorld(onSlush(-1.6f + i * 0.16f)));
        driver.step();
    }
    driver.release(Driver::screenOfWorld(onSlush()));
    driver.step();
    EXPECT_EQ(placed(), 2);

    // Names count on across kinds.
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonCandy"));
    EXPECT_FALSE(scene()->bEnableCreateDec);
    EXPECT_EQ(scene()->activeMenu, 1);
    TapWorld(onSlush());
    EXPECT_EQ(placed(), 2) << "changing kind disarms";
    // The pictures change only during the strip's swap, so the new icons are read after it.
    driver.runFor(1.6);
    EXPECT_EQ(picture(World::get().find("Canvas/BottomBar/Strip/Viewport/Content/Button01/Icon")),
              menu()->candies[0]);
    TapTopping(1);
    TapWorld(onSlush(-0.3f));
    // The third topping although the first candy: numbering does not start again with the kind.
    GameObject* candy = dec("Canvas/Cup/DecorationsHolder", "dec02");
    ASSERT_TRUE(candy);
    EXPECT_EQ(picture(candy), menu()->candies[0]);
    GameObject* candyCopy = dec("CanvasCapture/SlushCapture/DecorationsHolderCapture", "dec02");
    ASSERT_TRUE(candyCopy);
    EXPECT_EQ(picture(candyCopy), menu()->candies[0]);
    EXPECT_EQ(placedCapture(), 3);
}

TEST_F(SlushDecoration, TheFiftyFirstTouchPlacesNothingAndIsSilentWhileTheMenuStillArms) {
    ReachToppings();
    TapTopping(1);
    // A grid of ten columns by five rows, all inside the area. i / 10 is a whole-number division:
    // i = 37 gives x = 7 / 5 - 0.9 = 0.5 and y = 3 / 2.5 - 0.8 = 0.4.
    for (int i = 0; i < 50; ++i) TapWorld(onSlush((i % 10) / 5.0f - 0.9f, (i / 10) / 2.5f - 0.8f));
    ASSERT_EQ(placed(), 50);
    EXPECT_TRUE(dec("Canvas/Cup/DecorationsHolder", "dec49"));
    EXPECT_EQ(audio().countPlays("Decoration"), 50);
    // Counts sounds of every kind, so a refusal sound would be noticed as well as the placing one.
    size_t sounds = audio().events.size();
    TapWorld(onSlush());
    driver.runFor(0.5);
    EXPECT_EQ(placed(), 50);
    EXPECT_EQ(placedCapture(), 50);
    EXPECT_EQ(audio().events.size(), sounds) << "the 51st press is silent";
    TapTopping(4);
    EXPECT_EQ(scene()->sNewDecoration, menu()->fruits[3]);
}

TEST_F(SlushDecoration, NoToppingWhileAPopUpIsOpen) {
    ReachToppings();
    TapTopping(2);
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    ASSERT_FALSE(MenuManager::activeMenu.empty());
    // The point lies on the slush and a topping is armed, so only the open pop-up can keep it from
    // landing.
    TapWorld(onSlush());
    EXPECT_EQ(placed(), 0);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(1.0);
    ASSERT_TRUE(MenuManager::activeMenu.empty());
    TapWorld(onSlush());
    EXPECT_EQ(placed(), 1) << "still armed after the pop-up";
}

TEST_F(SlushDecoration, TheKindOnShowOnlyDisarmsAndTheFirstToppingShowsHintOneOnce) {
    ReachToppings();
    EXPECT_EQ(Tutorial::Instance->phase, 0);
    TapTopping(5);
    EXPECT_EQ(Tutorial::Instance->phase, 1);
    EXPECT_TRUE(menu()->bTutorialOver);
    // Fruit is already the kind on show, so this tap disarms without swapping the strip.
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonFruit"));
    EXPECT_FALSE(scene()->bEnableCreateDec);
    EXPECT_EQ(scene()->activeMenu, 0);
    driver.runFor(1.2);
    EXPECT_TRUE(menu()->animMenu->isInState("ShowMenu")) << "the strip did not change";
    TapTopping(6);
    EXPECT_TRUE(scene()->bEnableCreateDec);
    EXPECT_FALSE(Tutorial::Instance->bActive) << "later presses only stop the hand";
    driver.runFor(3.0);
    EXPECT_FALSE(Tutorial::Instance->bActive);
}

TEST_F(SlushDecoration, TheKindButtonOfTheToppingsOnShowWearsItsRing) {
    ReachToppings();
    auto mark = [](const char* button) {
        return World::get()
            .find(std::string("Canvas/BottomBar/") + button)
            ->getComponent<KindButton>()
            ->Selected;
    };
    // The rings are looked up once, while the bottom bar is there; when the straws are out, find
    // no longer gives the bar or its buttons.
    GameObject* fruitRing = mark("ButtonFruit");
    GameObject* candyRing = mark("ButtonCandy");
    auto ring = [&](const char* button) {
        return (std::string(button) == "ButtonFruit" ? fruitRing : candyRing)->activeInHierarchy();
    };
    EXPECT_TRUE(ring("ButtonFruit")) << "the strip opens on fruit";
    EXPECT_FALSE(ring("ButtonCandy"));
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonCandy"));
    driver.step();
    EXPECT_FALSE(ring("ButtonFruit"));
    EXPECT_TRUE(ring("ButtonCandy"));
    driver.runFor(1.2);
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonFruit"));
    driver.step();
    EXPECT_TRUE(ring("ButtonFruit"));
    EXPECT_FALSE(ring("ButtonCandy"));
    driver.runFor(1.2);
    ReachStraws();
    // activeSelf, unlike activeInHierarchy, is not false merely because the bar above is off. It
    // shows that the ring itself was switched off.
    EXPECT_FALSE(fruitRing->activeSelf()) << "no kind on show once the straws are out";
    EXPECT_FALSE(candyRing->activeSelf());
}

TEST_F(SlushDecoration, QuickKindSwapsEndOnThePicturesOfTheKindOnShow) {
    ReachToppings();
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonCandy"));
    // Part of the way into the swap to candy, so the second tap meets a swap still running.
    driver.runFor(0.5);
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonFruit"));
    EXPECT_EQ(scene()->activeMenu, 0);
    Image* first =
        World::get().find("Canvas/BottomBar/Strip/Viewport/Content/Button01/Icon")->getComponent<Image>();
    // Two seconds, checked every frame: pictures left over from the first swap might show only
    // briefly, and a check at the end would miss them.
    for (int i = 0; i < 120; ++i) {
        driver.step();
        ASSERT_NE(first->sprite, menu()->candies[0]) << "candy pictures while fruit is the kind, frame " << i;
    }
    EXPECT_TRUE(menu()->animMenu->isInState("ShowMenu"));
}

TEST_F(SlushDecoration, ATilePressedWhileTheStripSwapsKindsArmsThePictureItShows) {
    ReachToppings();
    TapTopping(2);  // the strip now rests with button 2 in its window
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonCandy"));
    // The kind changes at once but the pictures later, and the tap has to fall between the two.
    driver.runFor(0.1);
    ASSERT_EQ(scene()->activeMenu, 1);
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/Strip/Viewport/Content/Button02"));
    EXPECT_EQ(scene()->sNewDecoration, menu()->fruits[1]) << "the fading tile still shows the fruit";
    driver.runFor(1.6);
    TapTopping(2);
    // With the swap over, the same tile arms the candy.
    EXPECT_EQ(scene()->sNewDecoration, menu()->candies[1]);
}

TEST_F(SlushDecoration, FirstNextClosesTheCupBringsTheStrawsAndEndsPlacing) {
    ReachToppings();
    TapTopping(1);
    TapWorld(onSlush());
    ASSERT_EQ(placed(), 1);
    double pressed = now();
    Next();
    EXPECT_TRUE(scene()->bStraw);
    EXPECT_EQ(scene()->activeMenu, -1);
    EXPECT_FALSE(scene()->bEnableCreateDec);
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    // One more frame for the animators to enter the states that Next asked for.
    driver.step();
    EXPECT_TRUE(scene()->animCup->isInState("CupClose"));
    EXPECT_TRUE(scene()->animBottomMenu->isInState("Hide"));
    EXPECT_FALSE(World::get().find("Canvas/ButtonNext")) << "Next waits for a straw";
    EXPECT_FALSE(World::get().find("Canvas/Cup/CupCollider2D"));
    ASSERT_TRUE(driver.runUntil([] { return World::get().find("Canvas/Straws") != nullptr; }, 5));
    EXPECT_NEAR(now() - pressed, 2.0, 0.05);
    EXPECT_TRUE(scene()->animStrawCup->isInState("Show"));
    ASSERT_TRUE(driver.runUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 5));
    // The straws appear after two seconds, but input is freed only a second later, together with
    // the straw's own enabling.
    EXPECT_NEAR(now() - pressed, 3.0, 0.05);
    EXPECT_TRUE(straw()->enabled());
    EXPECT_TRUE(straw()->bEnabled);
    EXPECT_EQ(Tutorial::Instance->phase, 2);
    EXPECT_FALSE(World::get().find("Canvas/BottomBar"));
    // Placing is over; a second Next without a straw in the cup does nothing.
    TapWorld(onSlush());
    EXPECT_EQ(placed(), 1);
    // Called directly, since the bottom bar and Next are hidden and cannot be tapped. The scene
    // must refuse by itself, whatever the buttons do.
    scene()->ButtonDecorateCandy();
    EXPECT_EQ(scene()->activeMenu, -1);
    scene()->ButtonNextClicked();
    // Longer than the 3.8 s that a real finish takes to reach the next scene.
    driver.runFor(5.0);
    EXPECT_FALSE(scene()->IsCoroutineRunning("LevelCompleted"));
    EXPECT_EQ(World::get().sceneName(), "SlushDecoration");
}

TEST_F(SlushDecoration, NextWithNoToppingIsAllowed) {
    ReachToppings();
    ReachStraws();
    EXPECT_EQ(placed(), 0);
    EXPECT_TRUE(World::get().find("Canvas/Straws"));
}

TEST_F(SlushDecoration, SecondNextWithTheStrawInStoresItsPlaceAndSizeAndMovesOnToDrinking) {
    ReachToppings();
    ReachStraws();
    driver.drag(screenOf("Canvas/Straws/Straw2"), screenOf("Canvas/Cup/TargetPoint"), 1.0);
    ASSERT_TRUE(driver.runUntil([this] { return straw()->bStarwInCup; }, 3));
    // Gives Next time to come back; it is hidden from the first press until a straw is in the cup.
    driver.runFor(1.5);
    ASSERT_TRUE(World::get().find("Canvas/ButtonNext"));
    Transform& cupStraw = straw()->strawCup->transform();
    // Copied before Next, so the record is compared with the place the straw had before the finish
    // began.
    Vec3 local = cupStraw.localPosition();
    double pressed = now();
    Next();
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    EXPECT_TRUE(scene()->animStrawCup->isInState("Hide"));
    ASSERT_TRUE(driver.runUntil([this] { return scene()->animCup->isInState("CupFinishDecorating"); }, 2));
    // From the press the finish runs in steps: the cup's last animation at 0.8 s, the confetti a
    // second later at 1.8 s and the scene change two seconds after that at 3.8 s.
    EXPECT_NEAR(now() - pressed, 0.8, 0.05);
    // A straw pressed while the scene finishes stays in the row; the one in the cup stays in.
    driver.press(screenOf("Canvas/Straws/Straw1"));
    driver.step();
    EXPECT_FALSE(straw()->bDrag);
    EXPECT_TRUE(straw()->bStarwInCup);
    driver.release(screenOf("Canvas/Straws/Straw1"));
    driver.step();
    ASSERT_TRUE(driver.runUntil([] { return World::get().find("Canvas/Confetti") != nullptr; }, 2));
    EXPECT_NEAR(now() - pressed, 1.8, 0.05);
    EXPECT_EQ(audio().countPlays("ActionCompleted"), 1);
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
    EXPECT_NEAR(now() - pressed, 3.8, 0.05);
    EXPECT_NEAR(GameData::strawImgPos.x, local.x, 1e-3f);
    EXPECT_NEAR(GameData::strawImgPos.y, local.y, 1e-3f);
    EXPECT_EQ(GameData::strawImgSize, (Vec2{44, 520}));
    // Counted from zero, so Straw2 is index 1.
    EXPECT_EQ(GameData::strawImgIndex, 1);
    EXPECT_TRUE(WaitForScene("DrinkSlush", 5));
}

TEST_F(SlushDecoration, HomeConfirmationYesGoesHome) {
    ReachToppings();
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    ASSERT_TRUE(AreYouSure::Answer(driver, true));
    EXPECT_TRUE(WaitForScene("HomeScene", 5));
}

}  // namespace fv

namespace fv {

// Every topping press clicks; only the first brings the placing hint, so a
// later press leaves the hand hidden all through the hint's showing time.
TEST_F(SlushDecoration, EveryToppingPressClicksButOnlyTheFirstShowsTheHint) {
    ReachToppings();
    int clicks = audio().countPlays("ButtonClick2");
    TapTopping(5);
    EXPECT_EQ(audio().countPlays("ButtonClick2"), clicks + 1);
    // Makes sure that the first hint really appeared; otherwise the hidden hand later on would
    // prove nothing.
    ASSERT_TRUE(driver.runUntil([] { return Tutorial::Instance->bActive; }, 3)) << "hint 1 shows";
    TapWorld(onSlush());
    driver.runFor(3.0);
    // Counted again, so that clicks made since the first press do not blur the check.
    clicks = audio().countPlays("ButtonClick2");
    TapTopping(6);
    EXPECT_EQ(audio().countPlays("ButtonClick2"), clicks + 1);
    // Checked frame by frame, since a hand that came and went within the 2.4 s would be missed by
    // one look at the end.
    for (double t = 0; t < 2.4; t += driver.frameTime()) {
        driver.step();
        ASSERT_FALSE(Tutorial::Instance->bActive) << t << " s after the second press";
    }
}

}  // namespace fv
