#include "shell/HomeScene.h"

#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace fv {

void HomeScene::Awake() {
    Device::setMultiTouchEnabled(false);
}

void HomeScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

void HomeScene::showFaces(bool soundIsOn) {
    if (SoundOn) SoundOn->setActive(soundIsOn);
    if (SoundOff) SoundOff->setActive(!soundIsOn);
}

Routine HomeScene::StartScene() {
    showFaces(SoundManager::soundOn == 1);
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
    co_await Wait(1.0);
}

void HomeScene::btnPlayClick() {
    if (psLogo) psLogo->stop();
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    StartCoroutine(PlayGame(), "PlayGame");
}

Routine HomeScene::PlayGame() {
    co_await Wait(1.0);
    // A second press started a second sequence; the first to get here ends both.
    StopAllCoroutines();
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("CupDecoration");
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
}

void HomeScene::btnSoundClicked() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    if (SoundManager::soundOn == 1) {
        showFaces(false);
        SoundManager::soundOn = 0;
        sm->MuteAllSounds();
    } else {
        showFaces(true);
        SoundManager::soundOn = 1;
        sm->UnmuteAllSounds();
        sm->Play_ButtonClick();
    }
    if (SoundManager::musicOn == 1) {
        sm->Stop_Music();
        SoundManager::musicOn = 0;
    } else {
        SoundManager::musicOn = 1;
        sm->Play_Music();
    }
    PlayerPrefs::setInt(PrefKeys::SoundOn, SoundManager::soundOn);
    PlayerPrefs::setInt(PrefKeys::MusicOn, SoundManager::musicOn);
    PlayerPrefs::save();
    if (BlockClicks::Instance) {
        BlockClicks::Instance->SetBlockAll(true);
        BlockClicks::Instance->SetBlockAllDelay(0.3f, false);
    }
}

void HomeScene::ButtonMoreGamesClicked() {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    if (menuManager && PupUpMoreGames) menuManager->ShowPopUpMenu(PupUpMoreGames);
    // The promotion service shows nothing here, so nothing would ever lift
    // the block: lift it ourselves.
    if (!PupUpMoreGames && BlockClicks::Instance) BlockClicks::Instance->SetBlockAllDelay(0.5f, false);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void HomeScene::ButtonRateUsClicked() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void HomeScene::ButtonResetClicked() {
    PlayerPrefs::setString(PrefKeys::Data2, GameData::Encode({}));
}

// Straight behind the curtain: there is nothing at home to finish first.
void HomeScene::ButtonAlbumClicked() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Album");
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
}

void HomeScene::ExitGame() {
    Device::quit();
}

void HomeScene::Describe(ComponentInfo<HomeScene>& info) {
    info.field("SoundOn", &HomeScene::SoundOn)
        .field("SoundOff", &HomeScene::SoundOff)
        .field("menuManager", &HomeScene::menuManager)
        .field("PupUpMoreGames", &HomeScene::PupUpMoreGames)
        .field("PupUpRate", &HomeScene::PupUpRate)
        .field("psLogo", &HomeScene::psLogo)
        .handler("btnPlayClick", &HomeScene::btnPlayClick)
        .handler("btnSoundClicked", &HomeScene::btnSoundClicked)
        .handler("ButtonMoreGamesClicked", &HomeScene::ButtonMoreGamesClicked)
        .handler("ButtonRateUsClicked", &HomeScene::ButtonRateUsClicked)
        .handler("ButtonResetClicked", &HomeScene::ButtonResetClicked)
        .handler("ButtonAlbumClicked", &HomeScene::ButtonAlbumClicked)
        .handler("ExitGame", &HomeScene::ExitGame);
}

}  // namespace fv
