/*
 * Drives the home scene through its buttons and checks what each leaves behind: a scene change,
 * the sound switches, the stored containers or an interstitial request. The fixture brings the
 * game to HomeScene and lets it settle for a second before each test. Several tests then go to
 * CupDecoration and back through LevelTransition, because the scene behaves differently on a later
 * arrival or must rebuild its look from saved state. Results are read from static state, from the
 * objects on screen and, for the sound switches, from the file on disk.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestGame.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Ads.h"
#include "shell/HomeScene.h"
#include "shell/LevelTransition.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace fv {

class Home : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take it
        // that HomeScene is up.
        ASSERT_TRUE(WaitForScene("HomeScene"));
        driver.runFor(1.0);
    }
    // Counts on find() giving null for a hidden object, which is how the tests tell the SoundOn
    // face from the SoundOff one.
    bool shown(const char* path) { return find(path) != nullptr; }
};

TEST_F(Home, PlayLoadsCupDecorationAboutASecondLaterUnderTheCurtain) {
    double pressed = now();
    ASSERT_TRUE(driver.tap("Canvas/ButtonPlay"));
    EXPECT_FALSE(find("Canvas/Logo/Sparkles")->getComponent<ParticleSystem>()->isPlaying());
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
    EXPECT_NEAR(now() - pressed, 1.0, 0.05);
    EXPECT_TRUE(CurtainShown());
    ASSERT_TRUE(driver.runUntil([] { return World::get().sceneName() == "CupDecoration"; }, 3));
    // The button waits 1.0 s before it asks for the transition, and the curtain takes about 1.2 s
    // more to close and change scenes.
    EXPECT_NEAR(now() - pressed, 2.2, 0.1);
}

TEST_F(Home, TwoQuickPlayPressesMakeOneTransition) {
    driver.tap("Canvas/ButtonPlay");
    // Puts the second press inside the one-second wait of the first, before bLoadScene is set.
    driver.runFor(0.3);
    driver.tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration", 5));
    driver.runFor(3.0);
    EXPECT_EQ(World::get().sceneName(), "CupDecoration");
}

TEST_F(Home, SoundButtonTurnsBothOffSavesAtOnceAndTheFaceFollowsOnReturn) {
    ASSERT_TRUE(shown("Canvas/ButtonSound/SoundOn"));
    ASSERT_TRUE(driver.tap("Canvas/ButtonSound"));
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(shown("Canvas/ButtonSound/SoundOff"));
    EXPECT_FALSE(shown("Canvas/ButtonSound/SoundOn"));
    // Saved with an explicit save: the file on disk already holds both keys
    // (read directly: closing the store would save and hide a missing save).
    std::ifstream in(dataDir / "prefs.json");
    const auto onDisk = nlohmann::json::parse(in);
    // The default of -1 makes a missing key fail the check instead of passing as "off".
    EXPECT_EQ(onDisk.value(PrefKeys::SoundOn, -1), 0);
    EXPECT_EQ(onDisk.value(PrefKeys::MusicOn, -1), 0);
    // Leave and come back: the face matches the switch.
    driver.runFor(0.5);
    driver.tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration"));
    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_TRUE(shown("Canvas/ButtonSound/SoundOff"));
    EXPECT_FALSE(shown("Canvas/ButtonSound/SoundOn"));
}

TEST_F(Home, SoundButtonSwapsSwitchesThatWereSetApart) {
    // The button flips each switch by itself and does not set both to one value, so sound goes
    // from 1 to 0 while music goes from 0 to 1.
    SoundManager::musicOn = 0;
    driver.tap("Canvas/ButtonSound");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 1);
}

TEST_F(Home, ResetEmptiesEveryContainerInTheStoreOnly) {
    GameData::FlavorsContainersList = {99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
    GameData::SetFlavorsContainersList();
    driver.tap("Canvas/ButtonReset");
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "0;0;0;0;0;0;0;0;0;0;");
    EXPECT_EQ(GameData::FlavorsContainersList[0], 99) << "the record waits for the flavour scene to reload";
}

TEST_F(Home, MoreGamesWithTheStandInDoesNotLeaveHomeLocked) {
    driver.tap("Canvas/ButtonMoreGames");
    driver.runFor(1.0);
    ASSERT_TRUE(driver.tap("Canvas/ButtonPlay"));
    EXPECT_TRUE(WaitForScene("CupDecoration", 5));
}

TEST_F(Home, OnlyLaterArrivalsAskForThePromotionInterstitial) {
    // The fixture has already arrived at home once, and that first arrival asked for nothing.
    EXPECT_EQ(Ads::count("promotion interstitial"), 0);
    driver.tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration"));
    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(Ads::count("promotion interstitial"), 1);
}

}  // namespace fv
