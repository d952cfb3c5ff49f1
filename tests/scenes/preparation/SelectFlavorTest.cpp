/*
 * Plays the flavour scene from entry to exit and checks its timing, the slush poured, the amounts
 * stored and the scene that follows. The tests set the container levels, enter through the
 * fixture, wait until the row rests on a container and then hold its handle to move slush into the
 * cup. Container numbers count from 1 while GameData::FlavorsContainersList counts from 0, so
 * container 3 is index 2. GameData::bFillFlavor has to be set before the scene loads, because it
 * chooses between ordinary entry and refill entry. Pour targets are totals in the cup, not amounts
 * to add.
 */
#include <algorithm>
#include <cmath>

#include "SelectFlavorFixture.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Ads.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "shell/Tutorial.h"
#include "state/PrefKeys.h"

namespace fv {

using SelectFlavor = FlavourScene;

// Looks up the current BlockClicks instance on each call, so it can serve as a wait condition that
// is evaluated again and again.
static bool blocked() {
    return BlockClicks::Instance->IsBlocking();
}

// At about 1 s the cup appears, at 2 s clicks get through and the row may move, and at 3 s the row
// settles and container 1's handle becomes active. A press begun between the last two does not
// count, even when the finger stays down until the handle is active; pouring takes a new press.
TEST_F(SelectFlavor, OrdinaryEntryTheCupComesInAfterASecondAndInputOpensAtTwo) {
    Enter({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Animator* cupAnim = find("Canvas/Cup")->getComponent<Animator>();
    ASSERT_TRUE(driver.runUntil([&] { return cupAnim->isInState("ShowCup"); }, 3));
    EXPECT_NEAR(now() - entered, 1.0, 0.05);
    EXPECT_EQ(audio().countPlays("ShowCup"), 1);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(row()->bEnableMove);
    ASSERT_TRUE(driver.runUntil([] { return !blocked(); }, 3));
    EXPECT_NEAR(now() - entered, 2.0, 0.05);
    EXPECT_TRUE(row()->bEnableMove);
    EXPECT_EQ(row()->activeHandle, nullptr) << "a first visit has no container chosen yet";
    driver.press(handlePoint(1));  // too early: the row has not settled on a container
    ASSERT_TRUE(driver.runUntil([&] { return row()->activeHandle != nullptr; }, 3));
    EXPECT_NEAR(now() - entered, 3.0, 0.05);
    EXPECT_EQ(row()->selectedFlavor, 1);
    driver.runFor(0.5);
    EXPECT_EQ(cup()->fillQuantity, 0) << "the early press stays without effect";
    driver.release(handlePoint(1));
    driver.step();
    PourLayers(1, 5);
    EXPECT_EQ(cup()->fillQuantity, 5);
}

// The refill path runs longer than the ordinary one: zoom-in at 1.0 s, lid opening at 1.8 s,
// container full at 5.2 s, cup at 6.4 s and input at 7.4 s. Each wait starts where the previous
// one ended, so the order of the checks is part of what is tested.
TEST_F(SelectFlavor, RefillEntryFillsTheChosenContainerThenTheCupComesIn) {
    GameData::bFillFlavor = true;
    GameData::selectedFlavor = 3;
    Enter({});
    Animator* bg = find("Canvas/BackgroundHolder")->getComponent<Animator>();
    Animator* cupAnim = find("Canvas/Cup")->getComponent<Animator>();
    Animator* box = item(3)->getComponent<Animator>();
    EXPECT_FALSE(box->enabled());
    ASSERT_TRUE(driver.runUntil([&] { return bg->isInState("SelectFlavorBGZoomIn"); }, 3));
    EXPECT_NEAR(now() - entered, 1.0, 0.05);
    ASSERT_TRUE(driver.runUntil([&] { return box->enabled() && box->isInState("OpenCover"); }, 3));
    EXPECT_NEAR(now() - entered, 1.8, 0.05) << "when the zoom-in ends";
    EXPECT_EQ(find("RefillPour/BlenderFill"), nullptr) << "the stream starts once the lid is open";
    ASSERT_TRUE(driver.runUntil([&] { return find("RefillPour/BlenderFill") != nullptr; }, 3));
    EXPECT_EQ(find("RefillPour/BlenderFill")->getComponent<Image>()->color, cup()->FlavorColors[2])
        << "the stream has the container's colour";
    ASSERT_TRUE(driver.runUntil([] { return GameData::FlavorsContainersList[2] == 99; }, 6));
    EXPECT_NEAR(now() - entered, 1.8 + 3.4, 0.1);
    // The stored form is ten amounts, each followed by a semicolon. The refill writes it as soon
    // as the container is full, without waiting for the scene to end.
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "0;0;99;0;0;0;0;0;0;0;");
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(slushAt(3), (Vec2{0, 0}));
    EXPECT_EQ(audio().countPlays("FillFlavor"), 1);
    EXPECT_GE(audio().countStops("FillFlavor"), 1);
    EXPECT_FALSE(cupAnim->isInState("ShowCup")) << "the cup waits for the zoom-out";
    EXPECT_TRUE(blocked());
    ASSERT_TRUE(driver.runUntil([&] { return cupAnim->isInState("ShowCup"); }, 3));
    EXPECT_NEAR(now() - entered, 1.0 + 5.4, 0.1);
    EXPECT_FALSE(GameData::bFillFlavor);
    ASSERT_TRUE(driver.runUntil([] { return !blocked(); }, 3));
    EXPECT_NEAR(now() - entered, 7.4, 0.1);
    EXPECT_EQ(row()->selectedFlavor, 3) << "the row stood on the refilled container";
    PourLayers(3, 7);
    // One unit leaves the container for every 7 layers, so 7 layers take it from 99 to 98.
    EXPECT_EQ(GameData::FlavorsContainersList[2], 98);

    // Coming back later takes the ordinary path; the full container shows its slush at -3.
    World::get().loadScene("SelectFlavor");
    driver.step(2);
    EXPECT_EQ(slushAt(3), (Vec2{0, -3}));
    driver.runFor(1.2);
    EXPECT_TRUE(find("Canvas/Cup")->getComponent<Animator>()->isInState("ShowCup"));
}

// Tapping the handle of an empty container leaves for MakeIce, and the cup's picture, layer count
// and last colour have to survive until the refill entry. That colour comes back as addColor,
// although it was read from tmpCol.
TEST_F(SelectFlavor, TheRefillBringsBackTheHalfFilledCupAndItsColour) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    PourLayers(1, 40);
    ScrollTo(2);
    driver.tapAt(handlePoint(2));
    auto picture = cup()->texture;
    Color last = cup()->tmpCol;
    ASSERT_TRUE(WaitForScene("MakeIce", 5));
    GameData::bFillFlavor = true;  // as the mix scene leaves it
    LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
    ASSERT_TRUE(WaitForScene("SelectFlavor", 5));
    EXPECT_EQ(cup()->texture, picture);
    EXPECT_EQ(cup()->fillQuantity, 40);
    EXPECT_EQ(cup()->addColor, last);
    ASSERT_TRUE(driver.runUntil([] { return !blocked(); }, 10));
    // The row needs about another second after input opens before a handle is active; a press
    // before that would pour nothing.
    driver.runFor(1.1);
    EXPECT_EQ(row()->selectedFlavor, 2);
    PourLayers(2, 60);
    EXPECT_EQ(cup()->fillQuantity, 60);
    // The division drops the remainder: 40 / 7 is 5, so container 1 is left with 94. Only the
    // first 40 layers came from it; the other 20 came from container 2.
    EXPECT_EQ(GameData::FlavorsContainersList[0], 99 - 40 / 7);
    EXPECT_LT(GameData::FlavorsContainersList[1], 99);
}

// A change of flavour is blended over bandHeight() layers. Leaving in the middle of that band must
// keep the mixed colour of the surface, since storing either of the two pure colours would make
// the next layer jump.
TEST_F(SelectFlavor, LeavingHalfWayThroughAColourChangeAndComingBackShowsNoStripe) {
    EnterAndSettle({99, 99, 0, 0, 0, 0, 0, 0, 0, 0});
    int Hm = cup()->bandHeight();
    ASSERT_GT(Hm, 4);
    PourLayers(1, 40);
    ScrollTo(2);
    // The target counts the 40 layers already in the cup: with a band of 10, pouring would stop at
    // 45, five layers into the blend.
    PourLayers(2, 40 + Hm / 2);  // half-way through the blend to orange
    Color surface = cup()->tmpCol;
    // The distance between two colours is their largest difference in red, green or blue; alpha is
    // left out.
    auto gap = [](Color a, Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    };
    // Without this check the test could pass on a finished blend, where the surface and the target
    // colour are the same and nothing could be lost.
    ASSERT_GT(gap(surface, cup()->addColor), 0.05f) << "the surface is still between the two";
    ScrollTo(3);
    driver.tapAt(handlePoint(3));  // empty: off to make new slush
    EXPECT_EQ(GameData::SlushLastUsedColor, surface) << "the colour the surface shows is kept";
    ASSERT_TRUE(WaitForScene("MakeIce", 5));
    GameData::bFillFlavor = true;  // as the mix scene leaves it
    LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
    ASSERT_TRUE(WaitForScene("SelectFlavor", 5));
    ASSERT_TRUE(driver.runUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 10));
    driver.runFor(1.1);
    ASSERT_EQ(row()->selectedFlavor, 3);
    int before = cup()->fillQuantity;
    PourLayers(3, before + 1);
    // With channels from 0 to 1, one step of a blend over Hm layers moves a channel by at most 1 /
    // Hm. The small extra term allows for float rounding.
    EXPECT_LE(gap(cup()->tmpCol, surface), 1.0f / static_cast<float>(Hm) + 1e-4f)
        << "the first new layer goes on from the surface's colour, one blend step away";
}

// The finger stays down until the cup is full, so pouring has to end by itself. Both later moments
// are measured from the full cup: its animation after 1 s and the scene change after 4 s.
TEST_F(SelectFlavor, AFullCupCelebratesAndMovesOnToSlushDecorationFourSecondsLater) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    driver.press(handlePoint(1));
    ASSERT_TRUE(driver.runUntil([&] { return cup()->fillQuantity == cup()->maxFillQuantity; }, 15));
    double full = now();
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(find("Canvas/Confetti")->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(audio().countPlays("ActionCompleted"), 1);
    Animator* cupAnim = find("Canvas/Cup")->getComponent<Animator>();
    ASSERT_TRUE(driver.runUntil([&] { return cupAnim->isInState("CupFull"); }, 2));
    EXPECT_NEAR(now() - full, 1.0, 0.05);
    driver.release(handlePoint(1));
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 5));
    EXPECT_NEAR(now() - full, 4.0, 0.05);
    EXPECT_EQ(LevelTransition::nextLevelName, "SlushDecoration");
    ASSERT_TRUE(WaitForScene("SlushDecoration", 5));
    // At 7 layers to a unit, 224 layers use 32 of the 99 units, so one full container is enough
    // for a whole cup.
    EXPECT_EQ(GameData::SlushFillQuantity, 224);
    ASSERT_TRUE(GameData::SlushImage);
}

TEST_F(SelectFlavor, TheHandPressesAndHoldsTheMiddleHandleUntilTheChildPours) {
    Enter({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(driver.runUntil([] { return Tutorial::Instance->bActive; }, 5));
    // The sum is the opening of input at 2 s, a further 0.1 s, and the one-second delay before the
    // hand appears.
    EXPECT_NEAR(now() - entered, 2.0 + 0.1 + 1.0, 0.05) << "a second after input opens";
    driver.runFor(0.5);
    Vec2 hand = Driver::screenOf(*find("Canvas/Tutorial/TutorialHolder/Hand"));
    // The hand only has to be within 40 pixels of the handle's centre.
    EXPECT_NEAR((hand - handlePoint(1)).length(), 0, 40);
    PourLayers(1, 3);
    EXPECT_FALSE(Tutorial::Instance->bActive);
    EXPECT_EQ(Tutorial::Instance->lastTutorial, "");
}

// Answering No has to remove the pop-up and also leave the Back key able to open it again.
TEST_F(SelectFlavor, NoOnTheHomePopUpStaysAndBackOpensItAgain) {
    EnterAndSettle({});
    const char* popup = AreYouSure::kPopUp;
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(1.0);
    EXPECT_EQ(find(popup), nullptr);
    EXPECT_EQ(World::get().sceneName(), "SelectFlavor");
    driver.back();
    driver.runFor(1.0);
    EXPECT_NE(find(popup), nullptr) << "the back key asks again";
}

// Back reaches the home button through the click block: while the scene is on
// its way out it asks nothing, and a confirmation already open goes away.
TEST_F(SelectFlavor, BackAsksNothingOnceTheSceneIsLeaving) {
    const char* popup = AreYouSure::kPopUp;
    // The two passes cover both ways out: a full cup leads to SlushDecoration, and a press on an
    // empty container leads to MakeIce. Entering again at the top of the loop resets the levels,
    // so the second pass does not depend on what the first one poured.
    for (bool emptyPress : {false, true}) {
        EnterAndSettle({emptyPress ? 0 : 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        driver.press(handlePoint(1));
        if (!emptyPress) {
            driver.back();  // the other hand, while the finger still pours
            driver.runFor(0.6);
            ASSERT_NE(find(popup), nullptr);
            // The open confirmation does not stop the pour, so the cup can still fill up beneath
            // it.
            ASSERT_TRUE(driver.runUntil([&] { return cup()->fillQuantity == cup()->maxFillQuantity; }, 15));
            driver.runFor(0.6);
            EXPECT_EQ(find(popup), nullptr) << "the full cup closes the open confirmation";
        }
        driver.release(handlePoint(1));
        driver.runFor(0.2);
        driver.back();
        driver.runFor(0.6);
        EXPECT_EQ(find(popup), nullptr) << (emptyPress ? "leaving for new slush" : "celebrating");
        ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 5));
        EXPECT_EQ(LevelTransition::nextLevelName, emptyPress ? "MakeIce" : "SlushDecoration");
        ASSERT_TRUE(WaitForScene(emptyPress ? "MakeIce" : "SlushDecoration", 5));
    }
}

// While pouring, only the amounts in memory change. The stored string follows when the player
// confirms going home, but the picture of the cup is not kept.
TEST_F(SelectFlavor, GoingHomeWhilePouringKeepsTheAmountsOfTheLastWriteUntilYes) {
    EnterAndSettle({99, 40, 0, 0, 0, 0, 0, 0, 0, 0});
    driver.press(handlePoint(1));
    // 21 layers are exactly three units, which takes 99 down to 96; at 20 layers it would still be
    // 97.
    driver.runUntil([&] { return cup()->fillQuantity >= 21; }, 3);
    EXPECT_EQ(GameData::FlavorsContainersList[0], 96);
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "99;40;0;0;0;0;0;0;0;0;")
        << "leaving the program now keeps the amounts of the last write";
    driver.release(handlePoint(1));
    driver.step();
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    // The count is taken before the answer, so that only an advert caused by Yes is measured.
    int interstitials = Ads::count("interstitial");
    ASSERT_TRUE(AreYouSure::Answer(driver, true));
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "96;40;0;0;0;0;0;0;0;0;");
    EXPECT_EQ(Ads::count("interstitial"), interstitials + 1);
    EXPECT_FALSE(GameData::SlushImage) << "going home stores nothing of the cup";
    EXPECT_TRUE(WaitForScene("HomeScene", 5));
}

}  // namespace fv
