#include "scenes/decoration/RegisterDecoration.h"

#include "platform/data/ComponentInfo.h"

namespace fv {

void RegisterDecoration() {}

}  // namespace fv
