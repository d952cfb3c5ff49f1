#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class AudioSource;

// The message pop-up's look for the result of a picture save, for a child
// who cannot read the title: a photo with a tick and a bright cue when the
// picture was saved, a cloud with a small cross and a soft cue when not.
class SaveMessageLook : public Component {
public:
    GameObject* savedPicture = nullptr;
    GameObject* notSavedPicture = nullptr;
    AudioSource* savedCue = nullptr;
    AudioSource* notSavedCue = nullptr;

    void ShowResult(bool saved);
    // On the message pop-up under `canvas`, when it has the look.
    static void Show(GameObject& canvas, bool saved);

    static void Describe(ComponentInfo<SaveMessageLook>& info);
};

}  // namespace fv
