#include "shell/DialogBackPressResult.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

// The save-picture manager takes these as messages, so this relay needs no
// knowledge of its type.
void DialogBackPressResult::SetResult(bool result) {
    if (GameObject* m = World::get().find("DialogSavePictureManager"))
        m->sendMessage("SetDialogResult", result);
}

void DialogBackPressResult::SetState(bool state) {
    if (GameObject* m = World::get().find("DialogSavePictureManager"))
        m->sendMessage("SetDialogState", state);
}

void DialogBackPressResult::Describe(ComponentInfo<DialogBackPressResult>& info) {
    info.handler("SetResult", &DialogBackPressResult::SetResult)
        .handler("SetState", &DialogBackPressResult::SetState);
}

}  // namespace fv
