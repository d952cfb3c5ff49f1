/*
 * Plays the game's music and cues from a single manager that survives scene changes. Awake settles
 * which instance stays, and Start then reads the stored switches and applies them to the child
 * sources and the music. Plain plays check soundOn on the spot, while delayed plays, fades and
 * volume glides run as coroutines on this component. Music follows musicOn, a separate switch.
 */
#include "shell/SoundManager.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace fv {

SoundManager* SoundManager::Instance() {
    // Searches the world if no Awake has set the pointer yet, so callers that run earlier still
    // get the manager. The result can be null.
    if (!instance) instance = World::get().findObjectOfType<SoundManager>();
    return instance;
}

void SoundManager::Awake() {
    // A scene that brings its own copy loses it here, and the manager already running keeps its
    // music and state.
    if (instance && instance != this) {
        World::get().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void SoundManager::OnDestroy() {
    // Only the registered instance clears the pointer; a destroyed duplicate must not unregister
    // the survivor.
    if (instance == this) instance = nullptr;
}

void SoundManager::Start() {
    // Taken before any fade or glide can change it, as this is the level the music returns to.
    if (gameplayMusic) OriginalMusicVolume = gameplayMusic->volume();
    World::get().dontDestroyOnLoad(&gameObject());
    // On the first run there is no stored value, so SetSound writes "on" and unmutes.
    if (!PlayerPrefs::hasKey(PrefKeys::SoundOn)) {
        SetSound(true);
    } else {
        soundOn = PlayerPrefs::getInt(PrefKeys::SoundOn, 1);
        if (soundOn == 0)
            MuteAllSounds();
        else
            UnmuteAllSounds();
    }
    musicOn = PlayerPrefs::getInt(PrefKeys::MusicOn, 1);
    if (musicOn == 1)
        Play_Music();
    else
        Stop_Music();
    Device::setKeepScreenOn(true);
}

void SoundManager::Play_Sound(AudioSource* sound) {
    // A cue that is still playing is left to finish and is not started over; StopAndPlay_Sound is
    // the call that restarts it.
    if (soundOn == 1 && sound && !sound->isPlaying()) sound->play();
}

void SoundManager::Play_Sound(AudioSource* sound, float time) {
    if (soundOn == 1) StartCoroutine(PlayDelayed(sound, time, false), "Play_Sound");
}

void SoundManager::StopAndPlay_Sound(AudioSource* sound) {
    if (!sound) return;
    if (sound->isPlaying()) sound->stop();
    if (soundOn == 1) sound->play();
}

void SoundManager::StopAndPlay_Sound(AudioSource* sound, float time) {
    if (soundOn == 1) StartCoroutine(PlayDelayed(sound, time, true), "StopAndPlay_Sound");
}

// Both the switch and the source's playing state are read after the wait, so sound turned off
// during the delay keeps the cue silent. A null source is let through by the callers and caught
// here.
Routine SoundManager::PlayDelayed(AudioSource* sound, float time, bool restart) {
    co_await Wait(time);
    if (!sound) co_return;
    if (restart) {
        if (sound->isPlaying()) sound->stop();
        if (soundOn == 1) sound->play();
    } else if (soundOn == 1 && !sound->isPlaying()) {
        sound->play();
    }
}

void SoundManager::Stop_Sound(AudioSource* sound) {
    if (sound && sound->isPlaying()) sound->stop();
}

void SoundManager::Play_ButtonClick() {
    if (ButtonClick && ButtonClick->clip && soundOn == 1) {
        // Stopping first lets each of several quick clicks be heard from its start.
        ButtonClick->stop();
        ButtonClick->play();
    }
}

void SoundManager::Play_PopUpShow(float time) {
    if (PopUpShow && PopUpShow->clip && soundOn == 1) Play_Sound(PopUpShow, time);
}

void SoundManager::Play_PopUpHide(float time) {
    if (PopUpHide && PopUpHide->clip && soundOn == 1) Play_Sound(PopUpHide, time);
}

void SoundManager::Play_Music() {
    if (!gameplayMusic || !gameplayMusic->clip || musicOn != 1 || gameplayMusic->isPlaying()) return;
    // Undoes any volume change left on the source before the music starts.
    gameplayMusic->setVolume(OriginalMusicVolume);
    gameplayMusic->play();
}

void SoundManager::Stop_Music() {
    // Works only while musicOn is still 1, so a caller must stop the music first and clear the
    // switch afterwards.
    if (gameplayMusic && gameplayMusic->clip && musicOn == 1)
        StartCoroutine(FadeOut(gameplayMusic, 0.1f), "FadeOut");
}

// With step 0.1 a volume of 1 falls to about 0 in ten passes, and the eleventh finds it at or
// below 0.05 and stops the source. The volume is then put back, or the next play would be silent.
// For music that is the original level, not the level at which the fade began.
Routine SoundManager::FadeOut(AudioSource* sound, float step) {
    // The step is per frame: from full volume the music is silent in about ten frames.
    float rest = sound == gameplayMusic ? OriginalMusicVolume : sound->volume();
    for (;;) {
        if (sound->volume() <= 0.05f) {
            sound->stop();
            sound->setVolume(rest);
            co_return;
        }
        // The clamp keeps the last step from going below zero: 0.08 less 0.1 gives 0.
        sound->setVolume(std::max(0.0f, sound->volume() - step));
        co_await NextFrame();
    }
}

void SoundManager::setMuteAll(bool mute) {
    for (auto& child : gameObject().children())
        if (auto src = child->getComponent<AudioSource>()) src->setMute(mute);
}
void SoundManager::MuteAllSounds() {
    setMuteAll(true);
}
void SoundManager::UnmuteAllSounds() {
    setMuteAll(false);
}

void SoundManager::SetSound(bool bEnabled) {
    PlayerPrefs::setInt(PrefKeys::SoundOn, bEnabled ? 1 : 0);
    if (bEnabled)
        UnmuteAllSounds();
    else
        MuteAllSounds();
    // Read back from the store, so the switch in memory equals the saved one.
    soundOn = PlayerPrefs::getInt(PrefKeys::SoundOn, 1);
}

void SoundManager::ChangeSoundVolume(AudioSource* sound, float time, float value) {
    if (!sound) return;
    // Compares object names to decide which switch applies: music needs musicOn, and other sources
    // need soundOn.
    bool isMusic = gameplayMusic && sound->gameObject().name == gameplayMusic->gameObject().name;
    if ((isMusic ? musicOn : soundOn) == 1) StartCoroutine(Glide(sound, time, value), "ChangeSoundVolume");
}

// Each fixed step covers the fraction t of the gap that is left, so the change is not linear. If
// time spans four steps, going from 1 to 0 gives 0.75, 0.375, about 0.094 and then 0. A time of
// zero or less makes t 1 at once and jumps to the value in one step.
Routine SoundManager::Glide(AudioSource* sound, float time, float value) {
    float t = 0;
    co_await FixedStep();
    while (t < 1) {
        t += time > 0 ? Time::fixedDeltaTime() / time : 1.0f;
        sound->setVolume(sound->volume() + (value - sound->volume()) * std::min(t, 1.0f));
        co_await FixedStep();
    }
}

void SoundManager::StopActiveSoundsOnExitAndClearList() {
    for (AudioSource* s : listStopSoundOnExit)
        if (s) s->stop();
    // Emptied so that the next scene registers its own sounds and old entries are not stopped
    // again.
    listStopSoundOnExit.clear();
}

// A new cue needs a line here as well as its member; without it the pointer keeps its null default
// and the cue stays silent.
void SoundManager::Describe(ComponentInfo<SoundManager>& info) {
    info.field("gameplayMusic", &SoundManager::gameplayMusic)
        .field("ButtonClick", &SoundManager::ButtonClick)
        .field("ButtonClick2", &SoundManager::ButtonClick2)
        .field("PopUpShow", &SoundManager::PopUpShow)
        .field("PopUpHide", &SoundManager::PopUpHide)
        .field("ShowCup", &SoundManager::ShowCup)
        .field("FillCup", &SoundManager::FillCup)
        .field("EmptyFlavor", &SoundManager::EmptyFlavor)
        .field("ActionCompleted", &SoundManager::ActionCompleted)
        .field("Decoration", &SoundManager::Decoration)
        .field("Straw", &SoundManager::Straw)
        .field("DrinkSlush", &SoundManager::DrinkSlush)
        .field("CameraSound", &SoundManager::CameraSound)
        .field("MoldSelected", &SoundManager::MoldSelected)
        .field("WaterSound", &SoundManager::WaterSound)
        .field("ShowFreezer", &SoundManager::ShowFreezer)
        .field("FreezerDoorOpen", &SoundManager::FreezerDoorOpen)
        .field("FreezerDoorClose", &SoundManager::FreezerDoorClose)
        .field("FreezerOnSound", &SoundManager::FreezerOnSound)
        .field("KnifeCutSound", &SoundManager::KnifeCutSound)
        .field("InsertIce", &SoundManager::InsertIce)
        .field("InsertFruit", &SoundManager::InsertFruit)
        .field("Blender", &SoundManager::Blender)
        .field("FillFlavor", &SoundManager::FillFlavor)
        .field("Coins", &SoundManager::Coins)
        .handler("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .handler("MuteAllSounds", &SoundManager::MuteAllSounds)
        .handler("UnmuteAllSounds", &SoundManager::UnmuteAllSounds)
        .handler("SetSound", &SoundManager::SetSound);
}

void SoundManager::ResetStatics() {
    musicOn = 1;
    soundOn = 1;
}

}  // namespace fv
