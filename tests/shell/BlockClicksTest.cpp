/*
 * Starts the CupDecoration scene, waits until it takes input, and checks when clicks are held back
 * and what a press does to a button. The first two tests switch BlockClicks and ask it whether it
 * is blocking. The others send touches through the driver and read the result from
 * LevelTransition's bLoadScene flag or from a button's animator. Time moves on only through the
 * driver, so each wait is measured against a delay asked for just before it.
 */
#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "shell/BlockClicks.h"
#include "shell/ButtonControll.h"
#include "shell/LevelTransition.h"

namespace fv {

class ClickBlocker : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        StartAt("CupDecoration");
        driver.runFor(2.5);  // the scene has opened for input
        blocker = BlockClicks::Instance;
    }
    BlockClicks* blocker = nullptr;
};

TEST_F(ClickBlocker, DelayedReleaseCountsRealTimeEvenWithGameTimePaused) {
    // With game time stopped, a release that counted game time would not come at all. The checks
    // at 0.45 s and 0.55 s bracket the 0.5 s delay.
    Time::setTimeScale(0);
    blocker->SetBlockAll(true);
    blocker->SetBlockAllDelay(0.5f, false);
    driver.runFor(0.45);
    EXPECT_TRUE(blocker->IsBlocking());
    driver.runFor(0.1);
    EXPECT_FALSE(blocker->IsBlocking());
}

TEST_F(ClickBlocker, ASecondDelayedChangeCancelsTheFirstAndOverridesSetBlockAll) {
    blocker->SetBlockAll(true);
    blocker->SetBlockAllDelay(0.5f, false);
    driver.runFor(0.2);
    blocker->SetBlockAllDelay(1.0f, true);
    blocker->SetBlockAll(false);  // does not cancel the pending change
    // This is 0.7 s after the first request but only 0.5 s into the second one's 1.0 s. The next
    // wait brings the second to 1.1 s, just past its time.
    driver.runFor(0.5);
    EXPECT_FALSE(blocker->IsBlocking()) << "the first (release) was cancelled, nothing changed yet";
    driver.runFor(0.6);
    EXPECT_TRUE(blocker->IsBlocking()) << "the second change came 1 s after it was asked";
}

TEST_F(ClickBlocker, BlocksTaps) {
    blocker->SetBlockAll(true);
    // A true result only means that the tap was delivered, since it is true under the block as
    // well. Whether the button acted shows in bLoadScene.
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonNext"));
    driver.runFor(1.0);
    EXPECT_FALSE(LevelTransition::Instance->bLoadScene);
    blocker->SetBlockAll(false);
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonNext"));
    driver.runFor(1.2);
    EXPECT_TRUE(LevelTransition::Instance->bLoadScene);
}

TEST_F(ClickBlocker, AFingerThatSlidesOffAButtonDoesNotClickIt) {
    GameObject* next = find("Canvas/BottomBar/ButtonNext");
    Vec2 on = Driver::screenOf(*next);
    Vec2 off = on + Vec2{0, -400};
    driver.press(on);
    driver.step();
    driver.move(off);
    driver.step();
    EXPECT_FALSE(next->getComponent<Button>()->interactable);
    driver.move(on);  // back over it before lifting: still no click
    driver.step();
    driver.release(on);
    driver.step();
    // The same wait is enough for the good tap below to set bLoadScene, so a late click from the
    // slide would show here.
    driver.runFor(1.2);
    EXPECT_FALSE(LevelTransition::Instance->bLoadScene);
    // The next press makes it clickable again.
    driver.tapAt(on);
    driver.runFor(1.2);
    EXPECT_TRUE(LevelTransition::Instance->bLoadScene);
}

// The pointer-exit that follows a release must not leave the press after it
// flicking Pressed -> Normal -> Pressed: every press looks like the first.
TEST_F(ClickBlocker, EveryPressOfAButtonLooksLikeTheFirst) {
    GameObject* home = find(AreYouSure::kHomeButton);
    ASSERT_NE(home->getComponent<ButtonControll>(), nullptr);
    Animator* anim = home->getComponent<Animator>();
    const Vec2 on = Driver::screenOf(*home);
    const auto statesWhileHeld = [&] {
        driver.press(on);
        std::vector<std::string> seen;
        for (int i = 0; i < 20; ++i) {
            driver.step();
            // Only changes are recorded: twenty frames in one state give one entry, while a
            // flicker would give Pressed, Normal, Pressed.
            if (seen.empty() || seen.back() != anim->currentState()) seen.push_back(anim->currentState());
        }
        return seen;
    };
    const std::vector<std::string> pressed = {"Pressed"};
    EXPECT_EQ(statesWhileHeld(), pressed) << "the first press";
    driver.release(on);
    driver.runFor(1.0);
    // Letting go of the home button opened the confirmation, which has to be answered with "no"
    // before the button can be pressed again.
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(2.0);
    EXPECT_EQ(anim->currentState(), "Normal");
    EXPECT_EQ(statesWhileHeld(), pressed) << "the second press";
}

}  // namespace fv
