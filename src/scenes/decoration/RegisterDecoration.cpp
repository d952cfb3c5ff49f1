#include "scenes/decoration/RegisterDecoration.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "scenes/decoration/SelectDecorationMenu.h"
#include "scenes/decoration/SlushDecorationScene.h"
#include "scenes/decoration/Straw.h"

namespace fv {

void RegisterDecoration() {
    RegisterComponent<SelectDecorationMenu>("SelectDecorationMenu");
    RegisterComponent<SlushDecorationScene>("SlushDecorationScene");
    RegisterComponent<Straw>("Straw");
    RegisterComponent<DrinkSlushScene>("DrinkSlushScene");
}

}  // namespace fv
