/*
 * Shows the result of a picture save on the message pop-up. The static Show finds the pop-up under
 * the canvas and passes the result to ShowResult, which switches the two pictures and plays one
 * cue; an unset field or a pop-up without this component is skipped.
 */
#include "pictures/SaveMessageLook.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentInfo.h"
#include "shell/SoundManager.h"

namespace fv {

void SaveMessageLook::ShowResult(bool saved) {
    if (savedPicture) savedPicture->setActive(saved);
    if (notSavedPicture) notSavedPicture->setActive(!saved);
    AudioSource* cue = saved ? savedCue : notSavedCue;
    if (cue && SoundManager::soundOn == 1) {
        // Stopping first makes a cue that is still sounding start again from the beginning.
        cue->stop();
        cue->play();
    }
}

void SaveMessageLook::Show(GameObject& canvas, bool saved) {
    if (GameObject* popUp = canvas.find("PopUps/PopUpMessage"))
        if (SaveMessageLook* look = popUp->getComponent<SaveMessageLook>()) look->ShowResult(saved);
}

void SaveMessageLook::Describe(ComponentInfo<SaveMessageLook>& info) {
    info.field("savedPicture", &SaveMessageLook::savedPicture)
        .field("notSavedPicture", &SaveMessageLook::notSavedPicture)
        .field("savedCue", &SaveMessageLook::savedCue)
        .field("notSavedCue", &SaveMessageLook::notSavedCue)
        .handler("ShowResult", &SaveMessageLook::ShowResult);
}

}  // namespace fv
