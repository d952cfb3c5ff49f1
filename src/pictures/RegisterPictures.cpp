#include "pictures/RegisterPictures.h"

#include "platform/core/ComponentInfo.h"

namespace fv {

void RegisterPictures() {}

}  // namespace fv
