#include "pictures/RegisterPictures.h"

#include "pictures/CaptureImage.h"
#include "pictures/DialogSavePictureManager.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void RegisterPictures() {
    RegisterComponent<CaptureImage>("CaptureImage");
    RegisterComponent<DialogSavePictureManager>("DialogSavePictureManager");
}

}  // namespace fv
