/*
 * Checks the curtain that LevelTransition closes over one scene and opens over the next. A request
 * sets bLoadScene and closes the curtain; after 1.2 s the game passes through TransitionScene,
 * where the flag is cleared, and then the target scene asks for the curtain to open. The tests
 * look at single moments on that path: the frame of the request, the intermediate scene, the
 * scene-loaded notification and the end of the opening animation. Two further tests cover a load
 * without the curtain and a curtain without a load.
 */
#include "TestGame.h"
#include "platform/anim/Animator.h"
#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"

namespace fv {

class Curtain : public TestGame {
protected:
    Animator* curtain() {
        // Searches below LevelTransition's own object, not in the current scene. The result is
        // null if the image is not found, and the tests use it without a check, so a renamed image
        // breaks them here.
        GameObject* c = LevelTransition::Instance->gameObject().find("TransitionImageC");
        return c ? c->getComponent<Animator>() : nullptr;
    }
};

TEST_F(Curtain, TheFirstOfTwoTransitionsAskedInOneFrameWins) {
    StartAt("CupDecoration");
    driver.runFor(1.5);
    LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
    LevelTransition::Instance->HideSceneAndLoadNext("MakeIce");
    ASSERT_TRUE(WaitForScene("SelectFlavor", 5));
    // Gives a queued second request time to run, so MakeIce would show up if it had only been put
    // off.
    driver.runFor(3);
    EXPECT_EQ(World::get().sceneName(), "SelectFlavor");
    EXPECT_EQ(LevelTransition::nextLevelName, "SelectFlavor");
}

TEST_F(Curtain, LaterHomeArrivalsStartClosedAndOpenWhenHomeIsReady) {
    ASSERT_TRUE(WaitForScene("HomeScene"));
    driver.runFor(1);
    LevelTransition::Instance->HideSceneAndLoadNext("CupDecoration");
    EXPECT_TRUE(CurtainShown());
    EXPECT_TRUE(curtain()->getBool("bClose"));
    ASSERT_TRUE(WaitForScene("CupDecoration"));
    driver.runFor(2);
    EXPECT_FALSE(CurtainShown()) << "the play scene opened the curtain";

    // Seen from the scene-loaded notification, before the home scene's start.
    std::string stateAtLoad;
    bool shownAtLoad = false;
    // The listener writes to locals of this test by reference, so it has to be removed, under the
    // same key, before they go out of scope.
    World::get().addSceneLoadedListener(this, [&](const std::string& s) {
        if (s != "HomeScene") return;
        shownAtLoad = CurtainShown();
        stateAtLoad = curtain()->currentState();
    });
    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(driver.runUntil([] { return World::get().sceneName() == "HomeScene"; }, 5));
    World::get().removeSceneLoadedListener(this);
    EXPECT_TRUE(shownAtLoad);
    EXPECT_EQ(stateAtLoad, "DefaultClosed");
    EXPECT_TRUE(CurtainShown());
    // By now the home scene's start has run: the flag is already down while the opening animation
    // still keeps the curtain on screen.
    EXPECT_FALSE(curtain()->getBool("bClose")) << "home called ShowScene";
    driver.runFor(1.0);
    EXPECT_FALSE(CurtainShown()) << "the opening animation hid the curtain at its end";
}

TEST_F(Curtain, StopOnExitSoundsStopWhenTheCurtainStartsClosing) {
    StartAt("CupDecoration");
    driver.runFor(1.5);
    SoundManager* sm = SoundManager::Instance();
    sm->Play_Sound(sm->FillCup);
    sm->Play_Sound(sm->Blender);
    // Only sounds named in this list are stopped at the request, and the request empties it, so a
    // sound has to be entered again for the next transition.
    sm->listStopSoundOnExit = {sm->FillCup, sm->Blender};
    double asked = now();
    LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
    EXPECT_FALSE(sm->FillCup->isPlaying());
    EXPECT_FALSE(sm->Blender->isPlaying());
    EXPECT_TRUE(sm->listStopSoundOnExit.empty());
    ASSERT_TRUE(driver.runUntil([] { return World::get().sceneName() == "TransitionScene"; }, 5));
    // The old scene goes 1.2 s after the stop (plus the frame the load waits for).
    EXPECT_NEAR(now() - asked, 1.2, 2.5 / 60);
    // One stop in all: the scene change that follows does not stop the sound a second time.
    EXPECT_EQ(audio().countStops("FillCup"), 1);
}

TEST_F(Curtain, RequestsDuringTheIntermediateSceneAreAcceptedAgain) {
    StartAt("CupDecoration");
    driver.runFor(1.5);
    LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
    EXPECT_TRUE(LevelTransition::Instance->bLoadScene);
    ASSERT_TRUE(driver.runUntil([] { return World::get().sceneName() == "TransitionScene"; }, 5));
    EXPECT_FALSE(LevelTransition::Instance->bLoadScene);
}

// MakeIce pauses game time under its home confirmation; a load that leaves
// it by another way (a data binding without the curtain) must not take the
// pause along into the next scene.
TEST_F(Curtain, EverySceneLoadStartsWithTimeRunning) {
    StartAt("MakeIce");
    driver.runFor(1.5);
    // Opens the home confirmation, which in this scene sets the time scale to 0. The assertion
    // below makes sure that there really is a pause to carry along.
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
    driver.step();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    MenuManager::Instance->LoadScene("CutFruit");
    // A load without the curtain is done after a single frame, with no closing time and no
    // TransitionScene to wait for.
    driver.step();
    ASSERT_EQ(World::get().sceneName(), "CutFruit");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // A scale of 1 alone would not prove that the clock moves, so half a second of game time is
    // measured too.
    const double gameTime = Time::time();
    driver.runFor(0.5);
    EXPECT_NEAR(Time::time() - gameTime, 0.5, 0.02) << "game time runs in the new scene";
}

TEST_F(Curtain, HideAndShowWithoutLoadingHoldsTheCurtainTwoSecondsOnTheSameScene) {
    StartAt("CupDecoration");
    driver.runFor(1.5);
    // The scene's name would be the same after a reload, so only the load count can show that none
    // took place.
    const int loads = World::get().loadCount();
    LevelTransition::Instance->HideAndShowSceneWithoutLoading();
    ASSERT_TRUE(CurtainShown());
    EXPECT_TRUE(curtain()->getBool("bClose"));
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    // Counted from the request, the checks fall at 1.95 s (closed), 2.05 s (opening), 2.90 s
    // (still blocked) and 3.00 s (free): 2 s of holding plus 1 s of blocked input.
    driver.runFor(1.95);
    EXPECT_TRUE(curtain()->getBool("bClose")) << "held closed for 2 s";
    driver.runFor(0.1);
    EXPECT_FALSE(curtain()->getBool("bClose")) << "opening after 2 s";
    driver.runFor(0.85);
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking()) << "input stays blocked 1 s after the opening";
    driver.runFor(0.1);
    EXPECT_FALSE(BlockClicks::Instance->IsBlocking());
    driver.runFor(2.0);
    EXPECT_FALSE(CurtainShown()) << "the opening animation ends by hiding the curtain";
    EXPECT_EQ(World::get().sceneName(), "CupDecoration");
    EXPECT_EQ(World::get().loadCount(), loads) << "no scene was loaded";
}

}  // namespace fv
