#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "scenes/preparation/SelectFlavorFixture.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "state/GameData.h"

namespace fv {

namespace {
constexpr const char* kHome = AreYouSure::kHomeButton;

bool confirmationOpen() {
    return AreYouSure::IsOpen();
}
bool blocked() {
    return BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
}
}  // namespace

class HomeConfirmationRule : public TestGame {
protected:
    // Starts the scene and waits until the child can play: its back entry is
    // pushed, the curtain is gone and clicks are free.
    void EnterOpen(const std::string& scene) {
        StartAt(scene);
        ASSERT_TRUE(driver.runUntil(
            [&] {
                return !EscapeButtonManager::EscapeButonFunctionStack.empty() && !blocked() &&
                       !CurtainShown();
            },
            8))
            << scene;
        driver.runFor(0.3);
    }
    // Back and the home button, the way a child mashes them.
    void MashHome() {
        driver.back();
        driver.tap(kHome);
        driver.step();
    }
};

// Each scene's own finishing sequence, from the moment it starts: the scene
// blocks clicks for it and goes on to its next scene by itself.
TEST_F(HomeConfirmationRule, NoSceneOpensTheConfirmationOrFreesClicksDuringItsOwnFinish) {
    struct Case {
        const char* scene;
        const char* finish;  // sent to the scene's controller, or a button path
        const char* next;
    };
    const Case cases[] = {
        {"CupDecoration", "Canvas/BottomBar/ButtonNext", "SelectFlavor"},
        {"SelectFlavor", "CupFull", "SlushDecoration"},
        {"MakeIce", "LevelCompleted", "CutFruit"},
        {"CutFruit", "LevelCompleted", "MixSlush"},
        {"MixSlush", "MixingOver", "SelectFlavor"},
        {"SlushDecoration", "LevelCompleted", "DrinkSlush"},
        {"DrinkSlush", "ButtonNextClicked", "HomeScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EnterOpen(c.scene);
        if (std::string(c.finish).rfind("Canvas/", 0) == 0)
            ASSERT_TRUE(driver.tap(c.finish));
        else
            World::get().mainCamera()->sendMessage(c.finish);
        driver.step();
        ASSERT_TRUE(BlockClicks::Instance->BlockedByScene());
        MashHome();
        EXPECT_FALSE(confirmationOpen());
        driver.runFor(0.8);
        EXPECT_FALSE(confirmationOpen());
        EXPECT_TRUE(blocked()) << "the scene's block holds 0.8 s after Back";
        EXPECT_TRUE(WaitForScene(c.next, 10));
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

// Blocks that come from elsewhere than the scene leave the confirmation to
// work, and its own short hold never frees what the scene blocks meanwhile.
TEST_F(HomeConfirmationRule, TheConfirmationsShortHoldLeavesTheScenesBlockInPlace) {
    EnterOpen("CupDecoration");
    ASSERT_TRUE(driver.tap(kHome));
    ASSERT_TRUE(confirmationOpen());
    BlockClicks::Instance->SetBlockAll(true);  // a sequence of the scene's own starts
    driver.runFor(0.8);                        // past the pop-up's opening and the 0.5 s hold
    EXPECT_TRUE(blocked());
    BlockClicks::Instance->SetBlockAll(false);
    EXPECT_FALSE(blocked());
}

// Back taken off the stack by a press the scene turned away still works once
// the scene is free again.
TEST_F(HomeConfirmationRule, BackTurnedAwayDuringASequenceStillOpensTheConfirmationAfterIt) {
    EnterOpen("SlushDecoration");
    BlockClicks::Instance->SetBlockAll(true);
    driver.back();
    EXPECT_FALSE(confirmationOpen());
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
    BlockClicks::Instance->SetBlockAll(false);
    driver.runFor(2.1);  // the back key's re-arm
    driver.back();
    EXPECT_TRUE(confirmationOpen());
}

// The whole road to the mix: 40 layers poured, an empty container pressed,
// the mix done; Back during the celebration, then "yes" 0.8 s later. The
// celebration must go on to the refill, not home with the old drink.
class HomeDuringTheMixCelebration : public FlavourScene {};

TEST_F(HomeDuringTheMixCelebration, BackThenYesDoesNotCarryTheRefillHome) {
    std::array<int, 10> levels{};
    levels[0] = 60;  // container 2 stays empty
    EnterAndSettle(levels);
    PourLayers(1, 40);
    const int poured = cup()->fillQuantity;
    ASSERT_GE(poured, 40);
    ScrollTo(2);
    driver.press(handlePoint(2));
    driver.step();
    driver.release(handlePoint(2));
    ASSERT_TRUE(WaitForScene("MakeIce", 10));
    ASSERT_EQ(GameData::SlushFillQuantity, poured);
    // The ice and the fruit are made in their own scenes; the mix follows.
    World::get().loadScene("MixSlush");
    ASSERT_TRUE(driver.runUntil([&] { return !CurtainShown(); }, 5));
    driver.runFor(2.5);  // the back key re-arms after the press on the handle's scene
    World::get().mainCamera()->sendMessage("MixingOver");
    driver.step();
    ASSERT_TRUE(GameData::bFillFlavor);
    driver.back();
    driver.runFor(0.8);
    EXPECT_FALSE(confirmationOpen());
    EXPECT_TRUE(blocked());
    AreYouSure::Answer(driver, true);
    driver.back();
    ASSERT_TRUE(driver.runUntil([] { return World::get().sceneName() != "MixSlush"; }, 10));
    driver.step();
    EXPECT_EQ(World::get().sceneName(), "SelectFlavor")
        << "home with bFillFlavor " << GameData::bFillFlavor << ", SlushFillQuantity "
        << GameData::SlushFillQuantity;
    EXPECT_EQ(GameData::SlushFillQuantity, poured);
}

// The curtain counts game time; a confirmation under it would stop it.
TEST_F(HomeConfirmationRule, TheHomeButtonDoesNothingWhileTheCurtainIsShown) {
    for (const char* scene : {"MakeIce", "CutFruit", "MixSlush"}) {
        SCOPED_TRACE(scene);
        EnterOpen("CupDecoration");
        LevelTransition::Instance->HideSceneAndLoadNext(scene);
        ASSERT_TRUE(WaitForScene(scene, 5));
        const double arrived = now();
        ASSERT_TRUE(CurtainShown());
        bool openedUnder = false;
        while (CurtainShown() && now() - arrived < 20 && !openedUnder) {
            driver.tap(kHome);
            if (CurtainShown()) driver.back();
            openedUnder = CurtainShown() && confirmationOpen();
        }
        EXPECT_FALSE(openedUnder);
        EXPECT_LT(now() - arrived, 1.5) << "the curtain opened in its own time";
        EXPECT_EQ(Time::timeScale(), 1.0f);
        driver.runFor(3.5);  // the cut-fruit scene pushes its entry 3.1 s in
        // A tap in the frame the curtain went may open it, rightly; "no" puts
        // the stack back to the scene's one entry.
        if (confirmationOpen()) {
            AreYouSure::Answer(driver, false);
            driver.runFor(1.2);
        }
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack,
                  std::vector<std::string>{"ButtonHomeClicked"})
            << "the turned-away taps left no entry of their own";
        Time::setTimeScale(1);
    }
}

}  // namespace fv
