#include "TestGame.h"
#include "shell/Tutorial.h"

namespace fv {

// The hint timeline on the cup decoration scene, whose phase 0 is a tap
// after 1 s. The scene's own start-up asks for it at 2.2 s; tests stop that
// first and drive the pointer directly.
class Hint : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        StartAt("CupDecoration");
        driver.runFor(2.4);
        tut = Tutorial::Instance;
        ASSERT_NE(tut, nullptr);
        tut->StopTutorial();
        tut->lefttTimeToRepeat = 0;
        driver.runFor(0.5);
    }
    Tutorial* tut = nullptr;
    Animator* hand() { return tut->animTutorial; }
    // Steps until pred holds and returns the game time it took from t0.
    double until(const std::function<bool()>& pred, double t0) {
        driver.runUntil(pred, 15);
        return Time::time() - t0;
    }
};

TEST_F(Hint, TapHintTimelineAndReplay) {
    double t0 = Time::time();
    tut->ShowTutorial(0);
    EXPECT_NEAR(until([&] { return tut->bActive; }, t0), 1.1, 1e-6);
    Vec3 marker = tut->tutStartPos[0]->transform().position();
    EXPECT_NEAR(hand()->transform().position().x, marker.x, 1e-4);
    EXPECT_NEAR(hand()->transform().position().y, marker.y, 1e-4);
    EXPECT_NEAR(until([&] { return hand()->currentState() == "pointerTap"; }, t0), 1.9, 1e-6);
    EXPECT_NEAR(until([&] { return tut->animTutorialHolder->currentState() == "HideTutorial"; }, t0), 2.9,
                1e-6);
    EXPECT_NEAR(until([&] { return !tut->bActive; }, t0), 3.1, 1e-6);
    EXPECT_EQ(tut->lastTutorial, "TapOnPosition");
    EXPECT_NEAR(until([&] { return tut->lastTutorial.empty(); }, t0), 6.6, 1e-6)
        << "replayed from a counter at 0";
}

TEST_F(Hint, OnAShowingPointerEverythingComesALittleLater) {
    tut->ShowTutorial(0);
    driver.runUntil([&] { return tut->bActive; }, 5);
    driver.runFor(0.5);  // faded in
    double t0 = Time::time();
    tut->ShowTutorial(0);  // restarts: the hand hides first
    EXPECT_EQ(tut->animTutorialHolder->currentState(), "HideTutorial");
    EXPECT_NEAR(until([&] { return tut->animTutorialHolder->currentState() == "ShowTutorial"; }, t0), 1.2,
                1e-6);
}

TEST_F(Hint, StopDuringTheReplayWaitKeepsTheHintAwayAndTheCounterCarriesOver) {
    tut->ShowTutorial(0);
    driver.runUntil([&] { return tut->lastTutorial == "TapOnPosition"; }, 5);
    driver.runFor(1.55);  // three ticks of the replay clock
    EXPECT_FLOAT_EQ(tut->lefttTimeToRepeat, 1.5);
    tut->StopTutorial();
    driver.runFor(8);
    EXPECT_FALSE(tut->bActive);
    EXPECT_EQ(tut->lastTutorial, "");
    EXPECT_FLOAT_EQ(tut->lefttTimeToRepeat, 1.5);
    // The next hint's first replay comes 2 s after it ends.
    tut->ShowTutorial(0);
    driver.runUntil([&] { return tut->lastTutorial == "TapOnPosition"; }, 5);
    double ended = Time::time();
    driver.runUntil([&] { return tut->lastTutorial.empty(); }, 5);
    EXPECT_NEAR(Time::time() - ended, 2.0, 1e-6);
}

TEST_F(Hint, APhaseWithoutAHintLeavesThePointerAlone) {
    tut->ShowTutorial(2);
    driver.runFor(3);
    EXPECT_FALSE(tut->bActive);
    EXPECT_EQ(tut->phase, 0) << "phase stays at the last hint asked for";
}

TEST_F(Hint, TheBackAndForthHintStartsAtThePhasesStartMarker) {
    World::get().loadScene("MakeIce");
    driver.runFor(1.5);
    tut = Tutorial::Instance;
    tut->StopTutorial();
    tut->ShowPointerAndMoveRepeating(1, 0.0f);
    driver.runUntil([&] { return tut->bActive; }, 5);
    Vec3 start = tut->tutStartPos[1]->transform().position();
    EXPECT_NEAR(hand()->transform().position().x, start.x, 1e-4);
    driver.runUntil([&] { return tut->lastTutorial == "MoveRepeating"; }, 10);
    EXPECT_NEAR(tut->RepStartPosition.x, start.x, 1e-4);
}

TEST_F(Hint, DragHintTakesAboutPointSevenSevenSecondsAlongThePath) {
    // MakeIce phase 1 is a drag after 1 s.
    World::get().loadScene("MakeIce");
    driver.runFor(1.5);
    tut = Tutorial::Instance;
    tut->StopTutorial();
    double t0 = Time::time();
    tut->ShowTutorial(1);
    // Placed at 1.1 s, pressed at 1.3 s, drags from 2.3 s.
    driver.runUntil([&] { return tut->bActive; }, 5);
    Vec3 start = tut->tutStartPos[1]->transform().position(), end = tut->tutEndPos[1]->transform().position();
    EXPECT_NEAR(hand()->transform().position().x, start.x, 1e-4);
    double dragFrom = until([&] { return Distance(hand()->transform().position(), start) > 1e-3f; }, t0);
    EXPECT_NEAR(dragFrom, 2.3, 0.02);
    double arrived = until([&] { return std::abs(hand()->transform().position().x - end.x) < 1e-4; }, t0);
    EXPECT_NEAR(arrived - dragFrom, 1 / 1.3, 0.04);
    EXPECT_NEAR(until([&] { return tut->lastTutorial == "MoveToPosition"; }, t0), arrived + 0.5, 0.04);
}

// The hint of each phase is the scene's data, not a table keyed by scene name:
// a new scene or a changed hint needs no edit to the pointer.
TEST_F(Hint, EachPhasesHintComesFromTheScenesData) {
    tut->hintForm = {"drag", "none"};
    tut->hintDelay = {0};
    tut->ShowTutorial(0);
    driver.runUntil([&] { return tut->lastTutorial != ""; }, 10);
    EXPECT_EQ(tut->lastTutorial, "MoveToPosition");
    tut->StopTutorial();
    tut->ShowTutorial(1);
    driver.runFor(3);
    EXPECT_FALSE(tut->bActive) << "\"none\" shows nothing";
    EXPECT_EQ(tut->phase, 0);
}

}  // namespace fv
