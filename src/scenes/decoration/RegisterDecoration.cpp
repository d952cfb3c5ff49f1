#include "scenes/decoration/RegisterDecoration.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/decoration/CupDecorationScene.h"
#include "scenes/decoration/Decoration.h"
#include "scenes/decoration/DecorationTransform.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "scenes/decoration/Stickers.h"

namespace fv {

void RegisterDecoration() {
    RegisterComponent<DecorationTransform>("DecorationTransform");
    RegisterComponent<Decoration>("Decoration");
    RegisterComponent<Stickers>("Stickers");
    RegisterComponent<CupDecorationScene>("CupDecorationScene");
    RegisterComponent<DrinkSlushScene>("DrinkSlushScene");
}

}  // namespace fv
