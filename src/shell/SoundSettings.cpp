/*
 * Switches sound and music on or off from a panel. Start loads both stored switches into
 * SoundManager's statics; each toggle flips one, tells the manager if there is one, updates its
 * mark and saves both.
 */
#include "shell/SoundSettings.h"

#include "platform/data/ComponentInfo.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/SoundManager.h"
#include "state/PrefKeys.h"

namespace fv {

void SoundSettings::show(const char* name, bool on) {
    if (GameObject* o = gameObject().find(name)) o->setActive(on);
}

void SoundSettings::store() {
    PlayerPrefs::setInt(PrefKeys::SoundOn, SoundManager::soundOn);
    PlayerPrefs::setInt(PrefKeys::MusicOn, SoundManager::musicOn);
}

void SoundSettings::Start() {
    SoundManager::musicOn = PlayerPrefs::getInt(PrefKeys::MusicOn, 1);
    SoundManager::soundOn = PlayerPrefs::getInt(PrefKeys::SoundOn, 1);
    // The child is the "off" mark, so it shows when the switch is 0.
    show("SoundOnOff", SoundManager::soundOn == 0);
    show("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        if (sm) sm->MuteAllSounds();
        show("SoundOnOff", true);
    } else {
        // Set before the click is played, since Play_ButtonClick is silent while soundOn is 0.
        SoundManager::soundOn = 1;
        if (sm) {
            sm->UnmuteAllSounds();
            sm->Play_ButtonClick();
        }
        show("SoundOnOff", false);
    }
    store();
}

void SoundSettings::MusicOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (sm) sm->Play_ButtonClick();
    if (SoundManager::musicOn == 1) {
        // Must come before the switch is cleared, because Stop_Music does nothing once musicOn is
        // 0. Turning on needs the reverse order, as Play_Music requires 1.
        if (sm) sm->Stop_Music();
        SoundManager::musicOn = 0;
        show("MusicOnOff", true);
    } else {
        SoundManager::musicOn = 1;
        if (sm) sm->Play_Music();
        show("MusicOnOff", false);
    }
    store();
}

void SoundSettings::Describe(ComponentInfo<SoundSettings>& info) {
    info.handler("SoundOnOff", &SoundSettings::SoundOnOff).handler("MusicOnOff", &SoundSettings::MusicOnOff);
}

}  // namespace fv
