/*
 * Presses the Back key in different scenes and checks what it does through a stack of handler
 * names, where the last entry is the one that answers. A play scene pushes ButtonHomeClicked once
 * its start-up is over; Back then opens the confirmation, whose own entry makes a later Back mean
 * Yes. After such a press the key stays dead for 2 s of game time, which is why many tests wait
 * slightly less or more than that. The pausing scenes stop game time while the confirmation is
 * open, so there real time and game time have to be kept apart.
 */
#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/host/Device.h"
#include "shell/EscapeButtonManager.h"
#include "shell/MenuManager.h"

namespace fv {

// Holds the helpers that bring a scene to the point where Back has an entry to act on, and that
// read the outcome.
class BackKey : public TestGame {
protected:
    using Stack = std::vector<std::string>;
    // Returns a reference to the live stack, so each comparison sees its present content and not a
    // copy from an earlier moment.
    const Stack& stack() { return EscapeButtonManager::EscapeButonFunctionStack; }
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function returning void.
    void EnterPlayScene(const std::string& scene) {
        StartAt(scene);
        // The start-up sequence pushes the scene's entry (the cut-fruit scene
        // only once its knife is on the first stroke, 3.1 s in).
        driver.runUntil([&] { return !stack().empty(); }, 5);
        ASSERT_EQ(stack(), Stack{"ButtonHomeClicked"});
    }
    bool popupOpen() { return AreYouSure::IsOpen(); }
    // Allows for the transition by polling for up to five seconds, and returns false if home is
    // not reached.
    bool goesHome() {
        return driver.runUntil([] { return World::get().sceneName() == "HomeScene"; }, 5);
    }
};

// An empty argument adds no star, so the entry is the bare handler name.
TEST_F(BackKey, EntriesTakeTheirArgumentAfterAStar) {
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpMessage");
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
    EXPECT_EQ(stack(), (Stack{"ClosePopUpMenuEsc*PopUpMessage", "ButtonHomeClicked"}));
}

TEST_F(BackKey, QuitsFromHome) {
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(stack(), Stack{"ExitGame"});
    driver.back();
    EXPECT_FALSE(Engine::running());
}

// Opening with Back uses up the scene's entry, so only the Yes entry is left. Counted from the
// first press, the second comes at 1.0 s and is ignored, and the third at 2.1 s is accepted.
TEST_F(BackKey, OpensTheConfirmationIgnoresAQuickSecondPressThenGoesHome) {
    EnterPlayScene("CupDecoration");
    driver.back();
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(stack(), Stack{"ButtonHomeYesClicked"});
    driver.runFor(1.0);
    driver.back();  // within the 2 s re-arm: ignored
    EXPECT_EQ(World::get().sceneName(), "CupDecoration");
    EXPECT_EQ(stack(), Stack{"ButtonHomeYesClicked"});
    driver.runFor(1.1);
    driver.back();
    EXPECT_TRUE(goesHome());
}

// An early press on the empty stack must not arm the key again inside the 2 s
// that the press opening the confirmation started.
TEST_F(BackKey, ANewReArmReplacesTheRunningOne) {
    StartAt("CupDecoration");
    driver.runFor(1.5);  // the scene pushes its entry at 2.2 s
    ASSERT_TRUE(stack().empty()) << "the start-up sequence has not pushed its entry yet";
    const double early = now();
    driver.back();
    ASSERT_TRUE(driver.runUntil([&] { return stack() == Stack{"ButtonHomeClicked"}; }, 3));
    const double opened = now();
    // The late press is only meaningful if the second 2 s wait outlasts the first. With presses at
    // about 1.5 s and 2.2 s, the first wait ends at 3.5 s and the second at 4.2 s, so the press at
    // 3.6 s falls between them.
    ASSERT_LT(opened - early, 1.8);
    driver.back();
    ASSERT_TRUE(popupOpen());
    driver.runUntil([&] { return now() >= early + 2.1; }, 3);
    driver.back();  // past the early press's 2 s, inside this one's
    EXPECT_EQ(World::get().sceneName(), "CupDecoration");
    EXPECT_EQ(stack(), Stack{"ButtonHomeYesClicked"});
    driver.runUntil([&] { return now() >= opened + 2.1; }, 3);
    driver.back();
    EXPECT_TRUE(goesHome());
}

// The whole way home, Back on every frame: it must neither quit on the frame
// "HomeScene" loads nor open anything while the curtain covers the screen.
TEST_F(BackKey, DoesNothingFromTheStartOfATransitionUntilTheCurtainHasOpened) {
    EnterPlayScene("CupDecoration");
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    ASSERT_TRUE(AreYouSure::Answer(driver, true));
    ASSERT_TRUE(CurtainShown());
    bool sawHome = false;
    // Both conditions are needed, because home loads while the curtain still covers the screen.
    // The frame limit ends the loop if the curtain never opens.
    for (int frame = 0; frame < 1200 && (CurtainShown() || !sawHome); ++frame) {
        driver.back();
        ASSERT_TRUE(Engine::running()) << "quit at " << World::get().sceneName() << ", frame " << frame;
        sawHome = sawHome || World::get().sceneName() == "HomeScene";
    }
    ASSERT_TRUE(sawHome);
    EXPECT_FALSE(CurtainShown());
    EXPECT_EQ(stack(), Stack{"ExitGame"});
    // This press works straight after a long run of ignored ones, so presses during a transition
    // must not start the 2 s wait.
    driver.back();
    EXPECT_FALSE(Engine::running()) << "once the curtain is open Back quits from home again";
}

// Back had removed the scene's entry when it opened the confirmation, so No has to put it back;
// otherwise the key would have nothing left to do in this scene.
TEST_F(BackKey, NoAfterBackRestoresTheSceneEntry) {
    EnterPlayScene("CupDecoration");
    driver.back();
    driver.runFor(1.0);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    EXPECT_EQ(stack(), Stack{"ButtonHomeClicked"});
    driver.runFor(2.5);
    EXPECT_FALSE(popupOpen());
    driver.back();
    EXPECT_TRUE(popupOpen()) << "Back still works in the scene";
}

// The home button, unlike Back, leaves the scene's entry in place and puts the Yes entry on top.
// No therefore only has to take off the top one, and must not add a second ButtonHomeClicked.
TEST_F(BackKey, HomeThenNoThenBackReopensAndBackAgainGoesHome) {
    EnterPlayScene("SlushDecoration");
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    EXPECT_EQ(stack(), (Stack{"ButtonHomeClicked", "ButtonHomeYesClicked"}));
    driver.runFor(1.0);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    EXPECT_EQ(stack(), Stack{"ButtonHomeClicked"});
    driver.runFor(1.0);
    driver.back();
    EXPECT_TRUE(popupOpen());
    driver.runFor(2.1);
    driver.back();
    EXPECT_TRUE(goesHome());
}

// With game time stopped the 2 s wait never runs out, so Back stays dead however long the pop-up
// is open. The resume after No is timed on the real clock, since a game-time delay could not end
// during the pause.
TEST_F(BackKey, InAPausingSceneAConfirmationOpenedWithBackCannotBeConfirmedWithBack) {
    EnterPlayScene("MakeIce");
    driver.back();
    driver.step();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "game time stops on the next frame";
    driver.runFor(5.0);  // real time passes, the 2 s re-arm counts game time
    driver.back();
    EXPECT_EQ(World::get().sceneName(), "MakeIce");
    EXPECT_TRUE(popupOpen()) << "the pop-up opened on the real-time clock";
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(0.9);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    driver.runFor(0.2);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "resumed 1 s of real time after the answer";
}

// Opening with the button starts no wait, so Back can confirm even though game time stands still.
// Time has to run again by the time home is reached.
TEST_F(BackKey, InAPausingSceneAConfirmationOpenedWithTheButtonCanBeConfirmedWithBack) {
    EnterPlayScene("CutFruit");
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    driver.back();
    EXPECT_TRUE(goesHome());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BackKey, BackWhileTheCurtainClosesDoesNotStopTheSceneChange) {
    EnterPlayScene("MakeIce");
    // The ice is done: 3 s of celebration, then the curtain closes.
    World::get().mainCamera()->sendMessage("LevelCompleted");
    driver.runFor(3.6);  // the curtain is closing
    driver.back();
    EXPECT_FALSE(popupOpen());
    EXPECT_TRUE(WaitForScene("CutFruit", 5));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The first No schedules a resume 1 s later, and the second confirmation opens 0.6 s into that
// delay. After another 1.5 s the old resume is well overdue, so time still standing at zero shows
// that it was cancelled or ignored.
TEST_F(BackKey, AnEarlierNoDoesNotRestartTimeUnderANewConfirmation) {
    EnterPlayScene("CutFruit");
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(0.6);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(0.6);  // the resume is still 0.4 s away
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.5);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The name after the star tells the close handler which pop-up to close. The stack and activeMenu
// change at once, while the object itself stays until its animation is over.
TEST_F(BackKey, ClosesAnotherPopUpAndLeavesTheSceneEntry) {
    EnterPlayScene("CupDecoration");
    MenuManager::Instance->ShowPopUpMessage("", "Saved");
    EXPECT_EQ(stack(), (Stack{"ButtonHomeClicked", "ClosePopUpMenuEsc*PopUpMessage"}));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    driver.runFor(0.5);
    driver.back();
    EXPECT_EQ(stack(), Stack{"ButtonHomeClicked"});
    EXPECT_EQ(MenuManager::activeMenu, "");
    driver.runFor(1.0);
    EXPECT_EQ(find("Canvas/PopUps/PopUpMessage"), nullptr) << "hidden at the end of its close animation";
}

TEST_F(BackKey, IsNotBlockedByTheClickBlocker) {
    EnterPlayScene("CupDecoration");
    // Blocking raycasts stops touches from reaching the buttons, but Back does not arrive as a
    // touch.
    find("Canvas/BlockAll")->getComponent<CanvasGroup>()->blocksRaycasts = true;
    driver.back();
    EXPECT_TRUE(popupOpen());
}

// The press is spent on the unknown entry: it removes that one but does not go on to the home
// entry below, so no confirmation opens.
TEST_F(BackKey, AStackEntryNobodyAnswersIsDroppedSilently) {
    EnterPlayScene("CupDecoration");
    EscapeButtonManager::AddEscapeButonFunction("NoSuchHandler");
    driver.back();
    EXPECT_EQ(stack(), Stack{"ButtonHomeClicked"});
    EXPECT_FALSE(popupOpen());
}

}  // namespace fv
