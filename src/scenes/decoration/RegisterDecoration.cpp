#include "scenes/decoration/RegisterDecoration.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/decoration/DrinkSlushScene.h"

namespace fv {

void RegisterDecoration() {
    RegisterComponent<DrinkSlushScene>("DrinkSlushScene");
}

}  // namespace fv
