#pragma once
#include <string>

#include "shell/SoundManager.h"

namespace fv {

// The shell's services as one call each. A scene (or a test) may run without
// any of them: each call does nothing when its service is not there.

// The click blocker "BlockAll": block or free every touch at once, or block
// now and free after `seconds` of real time.
void blockAll(bool on);
void blockAllFor(float seconds);

// The tutorial hand.
void showTutorial(int phase);
void stopTutorial();

// The curtain: open it on this scene, or close it and load `scene`.
void showScene();
void loadNext(const std::string& scene);

// The sound manager's cues, named by member: `playSound(&SoundManager::ShowCup)`.
void clickSound();
void playSound(AudioSource* SoundManager::*cue);
void stopSound(AudioSource* SoundManager::*cue);
void restartSound(AudioSource* SoundManager::*cue);
// The cue stops when the curtain closes on this scene.
void stopSoundOnExit(AudioSource* SoundManager::*cue);

}  // namespace fv
