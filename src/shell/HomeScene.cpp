/*
 * Runs the title screen's buttons. Start shows the sound button's face from the saved flag and
 * then reveals the scene; after that, each handler reacts to one press. Handlers that leave for
 * another scene ask for the load and block clicks, Play after a one-second wait and the album at
 * once. The sound and music flags are shared statics of the sound manager, so a press changes them
 * there and also writes them to the preferences.
 */
#include "shell/HomeScene.h"

#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/BlockClicks.h"
#include "shell/Services.h"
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
    // The two faces follow the sound flag alone; the music flag has no picture of its own.
    showFaces(SoundManager::soundOn == 1);
    showScene();
    co_await Wait(1.0);
}

void HomeScene::btnPlayClick() {
    if (psLogo) psLogo->stop();
    clickSound();
    // Clicks are not blocked during the second PlayGame waits; the block comes only with the scene
    // change.
    StartCoroutine(PlayGame(), "PlayGame");
}

Routine HomeScene::PlayGame() {
    co_await Wait(1.0);
    // A second press started a second sequence; the first to get here ends both.
    StopAllCoroutines();
    loadNext("CupDecoration");
    blockAll(true);
}

void HomeScene::btnSoundClicked() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    // The click sound plays only on the way to on, after unmuting, so that it can be heard.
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
    // Music flips on its own flag instead of copying the sound flag. Starting from sound 1 and
    // music 1, a press gives 0 and 0; from 1 and 0 it gives 0 and 1.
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
    // The short block keeps a quick second tap from flipping the setting straight back.
    blockAllFor(0.3f);
}

void HomeScene::ButtonMoreGamesClicked() {
    blockAll(true);
    if (menuManager && PupUpMoreGames) menuManager->ShowPopUpMenu(PupUpMoreGames);
    // The promotion service shows nothing here, so nothing would ever lift
    // the block: lift it ourselves.
    if (!PupUpMoreGames && BlockClicks::Instance) BlockClicks::Instance->SetBlockAllDelay(0.5f, false);
    clickSound();
}

void HomeScene::ButtonRateUsClicked() {
    clickSound();
}

void HomeScene::ButtonResetClicked() {
    // Overwrites the entry with an encoded empty value instead of deleting the key.
    PlayerPrefs::setString(PrefKeys::Data2, GameData::Encode({}));
}

// Straight behind the curtain: there is nothing at home to finish first.
void HomeScene::ButtonAlbumClicked() {
    clickSound();
    loadNext("Album");
    blockAll(true);
}

// The back key reaches this by name: the escape manager pushes "ExitGame" when this scene loads
// outside a kiosk, then sends it to the main camera as a message. Keep the two names equal.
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
