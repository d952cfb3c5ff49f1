/*
 * Registers the picture component types with the platform, each under a text name equal to its
 * class name; renaming a class does not change its string here.
 */
#include "pictures/RegisterPictures.h"

#include "pictures/CaptureImage.h"
#include "pictures/DialogSavePictureManager.h"
#include "pictures/InterruptedPictureSave.h"
#include "pictures/SaveMessageLook.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void RegisterPictures() {
    RegisterComponent<CaptureImage>("CaptureImage");
    RegisterComponent<DialogSavePictureManager>("DialogSavePictureManager");
    RegisterComponent<InterruptedPictureSave>("InterruptedPictureSave");
    RegisterComponent<SaveMessageLook>("SaveMessageLook");
}

}  // namespace fv
