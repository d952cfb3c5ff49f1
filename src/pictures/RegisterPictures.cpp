#include "pictures/RegisterPictures.h"

#include "pictures/CaptureImage.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void RegisterPictures() {
    RegisterComponent<CaptureImage>("CaptureImage");
}

}  // namespace fv
