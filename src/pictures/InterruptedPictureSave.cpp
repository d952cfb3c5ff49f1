/*
 * Completes interrupted picture saves when the component wakes, handing both storage folders and
 * the album name to CompleteInterruptedPictureSave; that file work is finished before Awake
 * returns.
 */
#include "pictures/InterruptedPictureSave.h"

#include "pictures/PictureSaving.h"
#include "pictures/Share.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void InterruptedPictureSave::Awake() {
    const std::string done = CompleteInterruptedPictureSave(Engine::options().dataDir,
                                                            Share::ReturnGalleryFolder(), _DirectoryName);
    // The text is empty when there was nothing to do, so an ordinary launch logs nothing.
    if (!done.empty()) Log::write(done);
}

void InterruptedPictureSave::Describe(ComponentInfo<InterruptedPictureSave>& info) {
    info.field("_DirectoryName", &InterruptedPictureSave::_DirectoryName);
}

}  // namespace fv
