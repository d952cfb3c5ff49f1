/*
 * Plays the drink scene through the pointer, the back key and the loss of focus, and checks the
 * level of the slush, the sip sound, the pop-ups and what is left in GameData. Drink enters the
 * scene in SetUp, waits until drinking is enabled and notes the full level, so its tests begin
 * with an untouched cup. DrinkFromTheRecord starts only the game, so that a test can first fill
 * GameData, which the scene reads as it opens, and then call Enter itself. Levels are local y
 * positions of the slush picture, which sinks as it is drunk.
 */
#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "autoplay/pages/DrinkSlushPage.h"
#include "platform/data/Assets.h"
#include "platform/host/Ads.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

class Drink : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Enter();
    }
    // Kept apart from SetUp so that a derived fixture can fill the record before the scene starts.
    // The wait for bEnableDrink matters: a press sent earlier would not drink.
    void Enter() {
        StartAt("DrinkSlush");
        scene = World::get().mainCamera()->getComponent<DrinkSlushScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(driver.runUntil([&] { return scene->bEnableDrink; }, 3));
        // Read before any press, so it is the level that Replay has to bring back.
        full = scene->rtSlushPos.y;
    }
    // A position in UI units, not a fraction: it falls as the slush is drunk, and slushSizeY gives
    // the scale.
    float level() const { return scene->rtSlush->localPosition().y; }
    float copyLevel() const { return scene->rtSCSlush->localPosition().y; }
    bool sipping() const { return SoundManager::Instance()->DrinkSlush->isPlaying(); }
    Vec2 cup() const { return Driver::screenOf(*find("Canvas/Cup")); }
    // Holds on the cup until the slush is gone; returns the time it went.
    double DrinkUp() {
        driver.press(cup());
        // At 15 % a second a full cup takes 1 / 0.15 = 6.67 s, so ten seconds are enough from any
        // level.
        driver.runUntil([&] { return !scene->bEnableDrink; }, 10);
        // Taken before the release and the extra step; read after them it would be a frame late,
        // and the callers measure the reply's delay from it.
        double gone = now();
        driver.release(cup());
        driver.step();
        return gone;
    }
    DrinkSlushScene* scene = nullptr;
    float full = 0;
};

TEST_F(Drink, OnceOpenBackMeansHomeAndTheSipSoundStopsWhenTheSceneIsLeft) {
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
    auto& stops = SoundManager::Instance()->listStopSoundOnExit;
    // Exactly one entry: the sound has to be on the list, and opening the scene must not add it
    // twice.
    EXPECT_EQ(std::count(stops.begin(), stops.end(), SoundManager::Instance()->DrinkSlush), 1);
}

TEST_F(Drink, HoldingTheCupDrinksFifteenPercentOfTheSlushASecondWithTheSipSound) {
    const float height = scene->slushSizeY;
    ASSERT_GT(height, 0);
    driver.press(cup());
    // The scene sees the press in this frame. The level is read after it, so the second measured
    // next holds only full frames of drinking.
    driver.step();
    EXPECT_TRUE(sipping());
    float start = level();
    driver.runFor(1.0);
    // The slack is one frame of drinking, 0.15 * height / 60, plus a little for rounding.
    EXPECT_NEAR(start - level(), 0.15f * height, 0.15f * height / 60 + 0.01f);
    EXPECT_FLOAT_EQ(copyLevel(), level()) << "the capture copy follows";
    driver.release(cup());
    driver.step();
    EXPECT_FALSE(sipping()) << "lifting the finger stops the sound at once";
    float lifted = level();
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(level(), lifted);
    driver.press(cup());
    driver.runFor(0.5);
    EXPECT_LT(level(), lifted) << "a new press goes on from the level it left";
    // Half a second drinks 0.075 of the height, with one unit to spare. A larger drop would mean
    // that the second without a finger had been drunk as well.
    EXPECT_GT(level(), lifted - 0.15f * height * 0.5f - 1);
}

TEST_F(Drink, APressBesideTheDrinkOnlyStopsTheHand) {
    // Gives the hint time to appear; without a hand on show the press would have nothing to stop.
    driver.runFor(1.0);
    ASSERT_TRUE(Tutorial::Instance->bActive) << "the hint shows where to hold";
    driver.press(Driver::screenOfWorld({-2.5f, 3.0f, 0}));  // the sky, left of the straw
    driver.runFor(1.0);
    EXPECT_FALSE(Tutorial::Instance->bActive);
    EXPECT_FALSE(sipping());
    // sipping() tells only of this moment; the count shows that the sound did not start at any
    // time during the press.
    EXPECT_EQ(audio().countPlays("DrinkSlush"), 0);
    EXPECT_FLOAT_EQ(level(), full);
}

TEST_F(Drink, NothingIsDrunkWhileAPopUpIsOpenAndAHeldFingerMustPressAgain) {
    driver.press(cup());
    driver.runFor(0.5);
    driver.back();  // the home confirmation opens over the held finger
    ASSERT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    // One frame for the scene to notice the pop-up. The level is read after it, so a last sip in
    // that frame does not count against the pause.
    driver.step();
    float paused = level();
    EXPECT_FALSE(sipping());
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(level(), paused);
    // The finger goes up while the pop-up is still open, so no press is left over when "No" closes
    // it.
    driver.release(cup());
    driver.step();
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(level(), paused) << "no drinking without a finger";
    EXPECT_FALSE(sipping());
}

TEST_F(Drink, LeavingTheAppMidSipEndsTheSip) {
    driver.press(cup());
    driver.runFor(0.5);
    // The finger is never released here: losing the focus alone has to end the sip.
    driver.focus(false);
    driver.step();
    float left = level();
    EXPECT_FALSE(sipping());
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(level(), left);
}

TEST_F(Drink, TheReplyPopUpOpensOneSecondAfterTheLastSip) {
    double started = now();
    double gone = DrinkUp();
    // 1 / 0.15 = 6.67 s for a full cup, give or take three frames.
    EXPECT_NEAR(gone - started, 1 / 0.15, 0.05);
    EXPECT_FALSE(sipping());
    driver.runUntil([] { return MenuManager::activeMenu == "PopUpReply"; }, 3);
    // One and a half frames of slack. If the pop-up never came, the wait would run out at three
    // seconds and fail here.
    EXPECT_NEAR(now() - gone, 1.0, 1.5 / 60);
    // Holding on now drinks nothing more.
    driver.press(cup());
    driver.runFor(0.5);
    EXPECT_FALSE(sipping());
}

// The back key closes the reply like any pop-up; with the cup empty and
// drinking over, the choice comes back a second later.
TEST_F(Drink, TheBackKeyOnTheReplyBringsItBackASecondLater) {
    DrinkUp();
    ASSERT_TRUE(driver.runUntil([] { return MenuManager::activeMenu == "PopUpReply"; }, 3));
    driver.runFor(0.6);
    driver.back();
    driver.step();
    ASSERT_EQ(MenuManager::activeMenu, "");
    double closed = now();
    ASSERT_TRUE(driver.runUntil([] { return MenuManager::activeMenu == "PopUpReply"; }, 3));
    // The new second runs from the closing of the pop-up, not from the last sip, which is longer
    // ago.
    EXPECT_NEAR(now() - closed, 1.0, 1.5 / 60);
    driver.runFor(0.6);
    ASSERT_TRUE(driver.tap(DrinkSlushPage::kReplay));
    EXPECT_FLOAT_EQ(level(), full);
    // Three times the reply's delay, so a return still pending after the answer would show up.
    driver.runFor(3);
    EXPECT_EQ(MenuManager::activeMenu, "") << "answered, it stays closed";
}

// A home confirmation opened in the second before the reply keeps it waiting:
// the reply never opens over it, and follows once "No" has closed it.
TEST_F(Drink, TheReplyWaitsForAnOpenHomeConfirmation) {
    DrinkUp();
    // The reply is now due in 0.8 s, and the confirmation opens ahead of it.
    driver.runFor(0.2);
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    // Runs well past the moment at which the reply would have opened.
    driver.runFor(2);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    // activeMenu names one pop-up only, so the reply's own object is checked too.
    EXPECT_FALSE(scene->PopUpReply->activeSelf());
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    ASSERT_TRUE(driver.runUntil([] { return MenuManager::activeMenu == "PopUpReply"; }, 1));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.back(), "ClosePopUpMenuEsc*PopUpReply")
        << "the back key now answers the reply";
}

TEST_F(Drink, ReplayFillsBothCupsAgainAndDrinkingStartsOver) {
    DrinkUp();
    // One second until the reply opens and 0.6 s more before its button is tapped.
    driver.runFor(1.6);
    // Compared as a difference, so interstitials counted earlier do not matter.
    int ads = Ads::count("interstitial");
    ASSERT_TRUE(driver.tap(DrinkSlushPage::kReplay));
    EXPECT_FLOAT_EQ(level(), full);
    EXPECT_FLOAT_EQ(copyLevel(), full);
    EXPECT_EQ(Ads::count("interstitial"), ads + 1);
    driver.runFor(1.0);
    EXPECT_EQ(MenuManager::activeMenu, "");
    driver.press(cup());
    driver.runFor(0.5);
    EXPECT_TRUE(sipping());
    EXPECT_LT(level(), full);
}

TEST_F(Drink, NextEndsTheDrinkAndGoesHomeTwoSecondsLater) {
    // Values unlike the reset ones, so that the reset by Next can be seen.
    GameData::selectedFlavor = 4;
    GameData::bFillFlavor = true;
    DrinkUp();
    driver.runFor(1.6);
    ASSERT_TRUE(driver.tap(DrinkSlushPage::kNext));
    double pressed = now();
    EXPECT_EQ(GameData::selectedFlavor, -1) << "ResetSlushImages ran";
    EXPECT_FALSE(GameData::bFillFlavor);
    driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 4);
    EXPECT_NEAR(now() - pressed, 2.0, 1.5 / 60);
    EXPECT_TRUE(WaitForScene("HomeScene"));
}

TEST_F(Drink, GoingHomeThroughTheConfirmationKeepsTheDrink) {
    // Next would set this to -1; leaving by the home button must not touch it.
    GameData::selectedFlavor = 4;
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(1.0);
    ASSERT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    ASSERT_TRUE(AreYouSure::Answer(driver, true));
    EXPECT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(GameData::selectedFlavor, 4);
}

// SetUp goes past Drink::SetUp on purpose: the record must be filled before Enter opens the scene.
// Each test calls Enter itself, and scene and full are unset until then.
class DrinkFromTheRecord : public Drink {
protected:
    void SetUp() override { TestGame::SetUp(); }
    // The pictures are compared by address, so a tiny blank texture will do. Each call gives a new
    // sprite, which lets the tests tell cup from slush and count who still holds one.
    static std::shared_ptr<Sprite> picture(const char* name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = std::make_shared<Texture2D>(8, 8);
        s->width = s->height = 8;
        return s;
    }
    Image* image(const std::string& path) { return find(path)->getComponent<Image>(); }
};

TEST_F(DrinkFromTheRecord, TheCupSlushAndStrawOfTheRecordAreShownOnBothCopies) {
    auto cupPicture = picture("cup"), slushPicture = picture("slush");
    GameData::FinishedCupSprite = cupPicture;
    GameData::FinishedSlushSprite = slushPicture;
    // Counted from zero: index 2 is the third of strawSprites.
    GameData::strawImgIndex = 2;
    GameData::strawImgPos = {12, 30, 0};
    GameData::strawImgSize = {180, 900};
    Enter();
    struct Copy {
        const char *cup, *slush, *straw;
    };
    for (Copy copy :
         {Copy{"Canvas/Cup/CupImage", "Canvas/Cup/SlushMask/SlushImage", "Canvas/Cup/StrawCup"},
          Copy{"CaptureCanvas/SC_Cup/SC_CupImage", "CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage",
               "CaptureCanvas/SC_Cup/SC_StrawCup"}}) {
        SCOPED_TRACE(copy.cup);
        EXPECT_EQ(image(copy.cup)->sprite, cupPicture.get());
        EXPECT_EQ(image(copy.slush)->sprite, slushPicture.get());
        Image* straw = image(copy.straw);
        EXPECT_EQ(straw->sprite, scene->strawSprites[2]);
        EXPECT_FLOAT_EQ(straw->transform().localPosition().x, 12);
        EXPECT_FLOAT_EQ(straw->transform().sizeDelta().y, 900);
    }
    // Next lets the record go; the scene still shows its pictures until it is left.
    std::weak_ptr<Sprite> held = cupPicture;
    // Drops the test's own share. Once Next has cleared the record, the weak pointer can stay
    // alive only if the scene holds a share of its own.
    cupPicture.reset();
    DrinkUp();
    driver.runFor(1.6);
    driver.tap(DrinkSlushPage::kNext);
    EXPECT_EQ(GameData::FinishedCupSprite, nullptr);
    EXPECT_FALSE(held.expired());
}

TEST_F(DrinkFromTheRecord, WithoutPicturesInTheRecordTheScenesOwnDrinkStays) {
    Enter();
    EXPECT_EQ(image("Canvas/Cup/CupImage")->sprite->name, "drink_cup");
    EXPECT_EQ(image("CaptureCanvas/SC_Cup/SC_CupImage")->sprite->name, "drink_cup");
    EXPECT_EQ(image("Canvas/Cup/SlushMask/SlushImage")->sprite->name, "drink_slush");
    EXPECT_EQ(image("CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage")->sprite->name, "drink_slush");
    // The first straw of the slush decoration, where that scene's straw would stand in the cup.
    for (const char* path : {"Canvas/Cup/StrawCup", "CaptureCanvas/SC_Cup/SC_StrawCup"}) {
        SCOPED_TRACE(path);
        Image* straw = image(path);
        EXPECT_EQ(straw->sprite->name, "straw_1");
        // Here the record gives no straw, so place and size come from the scene itself; 44 by 520
        // is also the size that the slush decoration scene stores for its straw.
        EXPECT_EQ(straw->transform().localPosition().xy(), (Vec2{0, 230}));
        EXPECT_EQ(straw->transform().sizeDelta(), (Vec2{44, 520}));
    }
}

}  // namespace fv
