#include "scenes/decoration/RegisterDecoration.h"

#include "platform/core/ComponentInfo.h"
#include "scenes/decoration/SelectDecorationMenu.h"
#include "scenes/decoration/SlushDecorationScene.h"
#include "scenes/decoration/Straw.h"

namespace fv {

void RegisterDecoration() {
    RegisterComponent<SelectDecorationMenu>("SelectDecorationMenu");
    RegisterComponent<SlushDecorationScene>("SlushDecorationScene");
    RegisterComponent<Straw>("Straw");
}

}  // namespace fv
