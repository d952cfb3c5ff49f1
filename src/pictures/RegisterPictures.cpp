#include "pictures/RegisterPictures.h"

#include "platform/data/ComponentInfo.h"

namespace fv {

void RegisterPictures() {}

}  // namespace fv
