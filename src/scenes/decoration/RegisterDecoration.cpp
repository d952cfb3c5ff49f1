#include "scenes/decoration/RegisterDecoration.h"

#include "platform/core/ComponentInfo.h"

namespace fv {

void RegisterDecoration() {}

}  // namespace fv
