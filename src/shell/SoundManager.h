/*
 * Declares the one sound manager, its two switches and its cues. The switches are static, so
 * SoundSettings can change them with no manager present. Cues are public members because callers
 * name them by member pointer, and the play calls take the source found there.
 */
#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDecl.h"
#include "shell/SoundSettings.h"

namespace fv {

// All sound: one music source and the named cues, each a child source. Applies
// the "SoundOn" / "MusicOn" switches and stops the registered long sounds at
// every scene change.
class SoundManager : public Component {
public:
    // Switches hold 1 for on and 0 for off, as stored in the preferences, and the code compares
    // them with 1.
    static inline int musicOn = 1;
    static inline int soundOn = 1;
    static void ResetStatics();
    // Set by Awake or by the search in Instance(); use Instance(), as this may still be null.
    static inline SoundManager* instance = nullptr;
    static SoundManager* Instance();

    AudioSource* gameplayMusic = nullptr;
    AudioSource *ButtonClick = nullptr, *ButtonClick2 = nullptr, *PopUpShow = nullptr, *PopUpHide = nullptr,
                *ShowCup = nullptr, *FillCup = nullptr, *EmptyFlavor = nullptr, *ActionCompleted = nullptr,
                *Decoration = nullptr, *Straw = nullptr, *DrinkSlush = nullptr, *CameraSound = nullptr,
                *MoldSelected = nullptr, *WaterSound = nullptr, *ShowFreezer = nullptr,
                *FreezerDoorOpen = nullptr, *FreezerDoorClose = nullptr, *FreezerOnSound = nullptr,
                *KnifeCutSound = nullptr, *InsertIce = nullptr, *InsertFruit = nullptr, *Blender = nullptr,
                *FillFlavor = nullptr, *Coins = nullptr;
    // Music level noted in Start, used by Play_Music and at the end of a fade.
    float OriginalMusicVolume = 1;
    // Sources to stop when the scene is left; they are not owned here.
    std::vector<AudioSource*> listStopSoundOnExit;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play_Sound(AudioSource* sound);
    // The time is a delay in seconds before the cue starts.
    void Play_Sound(AudioSource* sound, float time);
    void StopAndPlay_Sound(AudioSource* sound);
    void StopAndPlay_Sound(AudioSource* sound, float time);
    void Stop_Sound(AudioSource* sound);
    void Play_ButtonClick();
    void Play_PopUpShow(float time);
    void Play_PopUpHide(float time);
    void Play_Music();
    void Stop_Music();
    void MuteAllSounds();
    void UnmuteAllSounds();
    void SetSound(bool bEnabled);
    // Here the time is how long the change takes, and value is the volume to reach.
    void ChangeSoundVolume(AudioSource* sound, float time, float value);
    void StopActiveSoundsOnExitAndClearList();
    static void Describe(ComponentInfo<SoundManager>& info);

private:
    Routine PlayDelayed(AudioSource* sound, float time, bool restart);
    // The step is volume taken off per frame, so the fade's length depends on the frame rate.
    Routine FadeOut(AudioSource* sound, float step);
    Routine Glide(AudioSource* sound, float time, float value);
    void setMuteAll(bool mute);
};

}  // namespace fv
