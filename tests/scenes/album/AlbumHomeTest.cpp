/*
 * Checks the way from home to the album: the button with its sound and curtain, and the hint hand
 * that points at the button. Each test starts once HomeScene has loaded and had a second to run.
 * The hint test goes through no picture, a first picture, a second visit and a relaunch, in that
 * order, because each step relies on what the one before left stored.
 */
#include "AlbumFixture.h"
#include "shell/LevelTransition.h"
#include "shell/Tutorial.h"
#include "state/PrefKeys.h"

namespace fv {

class AlbumFromHome : public AlbumTestBase {
protected:
    void SetUp() override {
        AlbumTestBase::SetUp();
        ASSERT_TRUE(WaitForScene("HomeScene"));
        driver.runFor(1.0);
    }
    void goHomeAgain() {
        LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
        // The scene being left is HomeScene too, so waiting for that name alone could succeed
        // before the load has begun.
        ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
        ASSERT_TRUE(WaitForScene("HomeScene"));
    }
    // Whether the hand showed within the first seconds at home, and where.
    bool handShown(Vec2* at = nullptr) {
        // Polls for up to 5 seconds; `at` is written only when the hand showed.
        bool shown = driver.runUntil([] { return Tutorial::Instance && Tutorial::Instance->bActive; }, 5);
        if (shown && at) *at = Driver::screenOf(*find("Canvas/Tutorial/TutorialHolder/Hand"));
        return shown;
    }
};

TEST_F(AlbumFromHome, TheAlbumButtonLoadsTheAlbumUnderTheCurtain) {
    int clicks = audio().countPlays("ButtonClick");
    ASSERT_TRUE(driver.tap("Canvas/ButtonAlbum"));
    EXPECT_EQ(audio().countPlays("ButtonClick"), clicks + 1);
    EXPECT_TRUE(CurtainShown());
    ASSERT_TRUE(WaitForScene("Album", 5));
    EXPECT_TRUE(driver.runUntil([this] { return !CurtainShown(); }, 5)) << "the album opens the curtain";
}

TEST_F(AlbumFromHome, TheHandShowsTheAlbumButtonOnceOnTheFirstVisitAfterTheFirstSavedPicture) {
    EXPECT_FALSE(handShown()) << "no picture yet";
    addPicture("Slush20260315203005.png");
    goHomeAgain();
    Vec2 tip;
    ASSERT_TRUE(handShown(&tip));
    Vec2 button = Driver::screenOf(*find("Canvas/ButtonAlbum"));
    EXPECT_NEAR(tip.x, button.x, 30);
    EXPECT_NEAR(tip.y, button.y, 80);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::AlbumHintShown), 1);
    // A touch anywhere ends it.
    driver.tapAt({10, 10});
    driver.runFor(0.5);
    EXPECT_FALSE(Tutorial::Instance->bActive);
    driver.runFor(5);
    EXPECT_FALSE(Tutorial::Instance->bActive) << "and it does not come back";
    goHomeAgain();
    EXPECT_FALSE(handShown()) << "once only";
    Relaunch();
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_FALSE(handShown()) << "not after a relaunch either";
}

}  // namespace fv
