/*
 * Forwards each call to the service's current instance and returns quietly if there is none. The
 * instance is looked up on every call, so no pointer is kept across a scene change.
 */
#include "shell/Services.h"

#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"
#include "shell/Tutorial.h"

namespace fv {

void blockAll(bool on) {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(on);
}

// Blocks first and then orders the release: blockAllFor(2) blocks now and frees after 2 seconds.
void blockAllFor(float seconds) {
    if (!BlockClicks::Instance) return;
    BlockClicks::Instance->SetBlockAll(true);
    BlockClicks::Instance->SetBlockAllDelay(seconds, false);
}

void showTutorial(int phase) {
    if (Tutorial::Instance) Tutorial::Instance->ShowTutorial(phase);
}

void stopTutorial() {
    if (Tutorial::Instance) Tutorial::Instance->StopTutorial();
}

void showScene() {
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
}

void loadNext(const std::string& scene) {
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext(scene);
}

void clickSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

// The cue is a member pointer, resolved on the live manager; a cue left null is ignored by
// Play_Sound.
void playSound(AudioSource* SoundManager::*cue) {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->*cue);
}

void stopSound(AudioSource* SoundManager::*cue) {
    if (SoundManager* sm = SoundManager::Instance()) sm->Stop_Sound(sm->*cue);
}

void restartSound(AudioSource* SoundManager::*cue) {
    if (SoundManager* sm = SoundManager::Instance()) sm->StopAndPlay_Sound(sm->*cue);
}

// Null cues are kept out of the list, which the manager stops and empties in one go.
void stopSoundOnExit(AudioSource* SoundManager::*cue) {
    if (SoundManager* sm = SoundManager::Instance(); sm && sm->*cue)
        sm->listStopSoundOnExit.push_back(sm->*cue);
}

}  // namespace fv
