/*
 * Drives the sound manager inside a running game and checks it from outside, through play and stop
 * counts, source volumes and mutes, stored preferences and the prefs file. The fixture starts in
 * CupDecoration and keeps the manager in sm, which has to be fetched again after a relaunch. The
 * switches soundOn and musicOn are static, so tests, manager and settings panel share them. Fades,
 * delays and glides advance with the frame driver, so a test steps frames between a call and its
 * check.
 */
#include <fstream>

#include "TestGame.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Device.h"
#include "shell/HomeScene.h"
#include "shell/SoundManager.h"
#include "state/PrefKeys.h"

namespace fv {

class Sound : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        StartAt("CupDecoration");
        sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
    }
    SoundManager* sm = nullptr;
};

TEST_F(Sound, FirstLaunchStoresSoundOnAndPlaysMusicAtItsStartVolume) {
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::SoundOn, -1), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(sm->gameplayMusic->isPlaying());
    EXPECT_FLOAT_EQ(sm->gameplayMusic->volume(), sm->OriginalMusicVolume);
    EXPECT_FALSE(sm->ButtonClick->mute());
}

TEST_F(Sound, StoredSwitchesAreTakenAtTheNextLaunch) {
    PlayerPrefs::setInt(PrefKeys::SoundOn, 0);
    PlayerPrefs::setInt(PrefKeys::MusicOn, 0);
    Relaunch();
    driver.step();
    // The pointer taken in SetUp belongs to the run before the relaunch.
    sm = SoundManager::Instance();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(sm->ButtonClick->mute());
    EXPECT_FALSE(sm->gameplayMusic->isPlaying());
}

TEST_F(Sound, PlayDoesNotRestartARunningCueButStopAndPlayDoes) {
    sm->Play_Sound(sm->FillCup);
    // The first call left the cue running, so this one must not add to the count.
    sm->Play_Sound(sm->FillCup);
    EXPECT_EQ(audio().countPlays("FillCup"), 1);
    sm->StopAndPlay_Sound(sm->FillCup);
    EXPECT_EQ(audio().countPlays("FillCup"), 2);
    EXPECT_EQ(audio().countStops("FillCup"), 1);
}

TEST_F(Sound, WithSoundOffNothingStartsButRunningCuesRunOn) {
    sm->Play_Sound(sm->Blender);
    SoundManager::soundOn = 0;
    sm->Play_Sound(sm->ShowCup);
    sm->Play_Sound(sm->WaterSound, 0.2f);
    sm->Play_ButtonClick();
    // Longer than the 0.2 s delay of WaterSound, so a cue that was merely late would show up in
    // the counts.
    driver.runFor(0.5);
    EXPECT_EQ(audio().countPlays("ShowCup"), 0);
    EXPECT_EQ(audio().countPlays("WaterSound"), 0);
    EXPECT_EQ(audio().countPlays("ButtonClick"), 0);
    EXPECT_TRUE(sm->Blender->isPlaying());
    sm->Stop_Sound(sm->Blender);
    EXPECT_FALSE(sm->Blender->isPlaying());
}

TEST_F(Sound, DelayedCuesWaitGameTime) {
    sm->Play_Sound(sm->ShowCup, 0.5f);
    Time::setTimeScale(0);
    // A full second of frames passes, yet with the time scale at 0 none of the 0.5 s delay is used
    // up.
    driver.runFor(1.0);
    EXPECT_EQ(audio().countPlays("ShowCup"), 0);
    Time::setTimeScale(1);
    driver.runFor(0.55);
    EXPECT_EQ(audio().countPlays("ShowCup"), 1);
}

TEST_F(Sound, MusicFadesOutInAboutTenFramesAndRestartsAtItsStartVolume) {
    // The fade starts from a known volume of 1, and the volume to return to is set to match.
    sm->gameplayMusic->setVolume(1.0f);
    sm->OriginalMusicVolume = 1.0f;
    sm->Stop_Music();
    SoundManager::musicOn = 0;
    int frames = 0;
    // The cap ends the loop if the music never stops; frames is then 30 and fails the upper bound
    // of 11.
    while (sm->gameplayMusic->isPlaying() && frames < 30) {
        driver.step();
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_FLOAT_EQ(sm->gameplayMusic->volume(), 1.0f) << "the rest volume is put back";
    SoundManager::musicOn = 1;
    sm->Play_Music();
    EXPECT_TRUE(sm->gameplayMusic->isPlaying());
    EXPECT_FLOAT_EQ(sm->gameplayMusic->volume(), 1.0f);
}

TEST_F(Sound, VolumeGlideEndsAtTheTargetAfterAboutItsTime) {
    sm->Blender->setVolume(1.0f);
    sm->ChangeSoundVolume(sm->Blender, 0.5f, 0.2f);
    // At 0.3 s the 0.5 s glide must still be above its target of 0.2; at 0.6 s it must have
    // reached it.
    driver.runFor(0.3);
    EXPECT_GT(sm->Blender->volume(), 0.2f);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(sm->Blender->volume(), 0.2f);
}

TEST_F(Sound, ASceneChangeStopsTheRegisteredLongCuesAndEmptiesTheList) {
    driver.runFor(2.5);
    // The assignment replaces what the list held, so DrinkSlush is the one cue registered for the
    // scene change.
    sm->listStopSoundOnExit = {sm->DrinkSlush};
    sm->Play_Sound(sm->DrinkSlush);
    driver.tap("Canvas/BottomBar/ButtonNext");
    ASSERT_TRUE(WaitForScene("SelectFlavor"));
    EXPECT_FALSE(sm->DrinkSlush->isPlaying());
    EXPECT_TRUE(sm->listStopSoundOnExit.empty());
}

TEST_F(Sound, KeepsTheScreenAwake) {
    EXPECT_TRUE(Device::keepScreenOn());
}

// A settings panel with separate toggles, as scene data would make it.
TEST_F(Sound, SettingsPanelTogglesEachSwitchOnItsOwnAndStoresBothWithoutSaving) {
    std::string err;
    auto roots = SceneLoader::buildFromText("panel.json", R"({"objects": [{"name": "Panel",
        "components": [{"type": "SoundSettings"}],
        "children": [{"name": "SoundOnOff"}, {"name": "MusicOnOff"}]}]})",
                                            err);
    ASSERT_EQ(err, "");
    // Taken before the move below, which hands the object to the world and leaves roots[0] without
    // it.
    GameObject* panel = roots[0].get();
    World::get().addRoot(std::move(roots[0]));
    driver.step();
    const auto shown = [&](const char* name) { return panel->find(name)->activeSelf(); };
    // Reads the file itself, because PlayerPrefs returns new values before they are written to
    // disk.
    const auto fileText = [&] {
        std::ifstream in(dataDir / "prefs.json");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    // The two children mark a switch that is off, so both are hidden while sound and music are on.
    EXPECT_FALSE(shown("SoundOnOff"));
    EXPECT_FALSE(shown("MusicOnOff"));
    const std::string onDisk = fileText();

    panel->sendMessage("SoundOnOff");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 1) << "the music switch is left alone";
    EXPECT_TRUE(shown("SoundOnOff"));
    EXPECT_FALSE(shown("MusicOnOff"));
    EXPECT_TRUE(sm->ButtonClick->mute());
    EXPECT_TRUE(sm->gameplayMusic->isPlaying());

    panel->sendMessage("MusicOnOff");
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(shown("MusicOnOff"));
    driver.runFor(0.5);
    EXPECT_FALSE(sm->gameplayMusic->isPlaying()) << "faded out";
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::SoundOn, -1), 0);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::MusicOn, -1), 0);
    // PlayerPrefs already returns 0 for both keys, so an unchanged file shows that the values are
    // held in memory only.
    EXPECT_EQ(fileText(), onDisk) << "no explicit save";

    panel->sendMessage("SoundOnOff");
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_FALSE(shown("SoundOnOff"));
    EXPECT_FALSE(sm->ButtonClick->mute());
}

}  // namespace fv
