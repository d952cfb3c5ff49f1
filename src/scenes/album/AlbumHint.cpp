/*
 * Start runs its checks from cheap to dear, the stored flag before the album folder, and then
 * leaves the waiting to a coroutine. The first press after the hand appears ends the hint.
 */
#include "scenes/album/AlbumHint.h"

#include "platform/data/ComponentInfo.h"
#include "platform/host/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/album/AlbumFolder.h"
#include "shell/LevelTransition.h"
#include "shell/Services.h"
#include "shell/Tutorial.h"
#include "state/PrefKeys.h"

namespace fv {

void AlbumHint::Start() {
    if (PlayerPrefs::getInt(PrefKeys::AlbumHintShown, 0) == 1) return;
    if (!AlbumHasPictures(AlbumFolderPath())) return;
    StartCoroutine(ShowHint(), "ShowHint");
}

Routine AlbumHint::ShowHint() {
    co_await WaitUntil([] { return !LevelTransition::Instance || !LevelTransition::Instance->isCovering(); });
    co_await Wait(delay);
    if (!Tutorial::Instance) co_return;
    Tutorial::Instance->ShowTutorial(tutorialPhase);
    showing_ = true;
    // Stored only once the hand has been asked for, so a visit without a Tutorial, or one that
    // ends during the waits, leaves the hint for a later visit.
    PlayerPrefs::setInt(PrefKeys::AlbumHintShown, 1);
    PlayerPrefs::save();
}

void AlbumHint::Update() {
    // Any touch is the child acting: the hint has done its part.
    if (showing_ && Input::getMouseButtonDown()) {
        showing_ = false;
        stopTutorial();
    }
}

void AlbumHint::Describe(ComponentInfo<AlbumHint>& info) {
    info.field("tutorialPhase", &AlbumHint::tutorialPhase).field("delay", &AlbumHint::delay);
}

}  // namespace fv
