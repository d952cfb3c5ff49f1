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
        ASSERT_TRUE(WaitForScene("HomeScene"));
        driver.RunFor(1.0);
    }
    bool shown(const char* path) { return Find(path) != nullptr; }
};

TEST_F(Home, PlayLoadsCupDecorationAboutASecondLaterUnderTheCurtain) {
    double pressed = now();
    ASSERT_TRUE(driver.Tap("Canvas/ButtonPlay"));
    EXPECT_FALSE(Find("Canvas/Logo/Sparkles")->GetComponent<ParticleSystem>()->isPlaying());
    ASSERT_TRUE(driver.RunUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
    EXPECT_NEAR(now() - pressed, 1.0, 0.05);
    EXPECT_TRUE(CurtainShown());
    ASSERT_TRUE(driver.RunUntil([] { return World::Get().sceneName() == "CupDecoration"; }, 3));
    EXPECT_NEAR(now() - pressed, 2.2, 0.1);
}

TEST_F(Home, TwoQuickPlayPressesMakeOneTransition) {
    driver.Tap("Canvas/ButtonPlay");
    driver.RunFor(0.3);
    driver.Tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration", 5));
    driver.RunFor(3.0);
    EXPECT_EQ(World::Get().sceneName(), "CupDecoration");
}

TEST_F(Home, SoundButtonTurnsBothOffSavesAtOnceAndTheFaceFollowsOnReturn) {
    ASSERT_TRUE(shown("Canvas/ButtonSound/SoundOn"));
    ASSERT_TRUE(driver.Tap("Canvas/ButtonSound"));
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(shown("Canvas/ButtonSound/SoundOff"));
    EXPECT_FALSE(shown("Canvas/ButtonSound/SoundOn"));
    // Saved with an explicit save: the file on disk already holds both keys
    // (read directly: closing the store would save and hide a missing save).
    std::ifstream in(dataDir / "prefs.json");
    const auto onDisk = nlohmann::json::parse(in);
    EXPECT_EQ(onDisk.value(PrefKeys::SoundOn, -1), 0);
    EXPECT_EQ(onDisk.value(PrefKeys::MusicOn, -1), 0);
    // Leave and come back: the face matches the switch.
    driver.RunFor(0.5);
    driver.Tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration"));
    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_TRUE(shown("Canvas/ButtonSound/SoundOff"));
    EXPECT_FALSE(shown("Canvas/ButtonSound/SoundOn"));
}

TEST_F(Home, SoundButtonSwapsSwitchesThatWereSetApart) {
    SoundManager::musicOn = 0;
    driver.Tap("Canvas/ButtonSound");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 1);
}

TEST_F(Home, ResetEmptiesEveryContainerInTheStoreOnly) {
    GameData::FlavorsContainersList = {99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
    GameData::SetFlavorsContainersList();
    driver.Tap("Canvas/ButtonReset");
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::Data2), "0;0;0;0;0;0;0;0;0;0;");
    EXPECT_EQ(GameData::FlavorsContainersList[0], 99) << "the record waits for the flavour scene to reload";
}

TEST_F(Home, MoreGamesWithTheStandInDoesNotLeaveHomeLocked) {
    driver.Tap("Canvas/ButtonMoreGames");
    driver.RunFor(1.0);
    ASSERT_TRUE(driver.Tap("Canvas/ButtonPlay"));
    EXPECT_TRUE(WaitForScene("CupDecoration", 5));
}

TEST_F(Home, OnlyLaterArrivalsAskForThePromotionInterstitial) {
    EXPECT_EQ(Ads::Count("promotion interstitial"), 0);
    driver.Tap("Canvas/ButtonPlay");
    ASSERT_TRUE(WaitForScene("CupDecoration"));
    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(Ads::Count("promotion interstitial"), 1);
}

}  // namespace fv
