/*
 * Ties the component classes of these scenes to string names in a single call; a new component
 * here needs both its header and its own line.
 */
#include "scenes/decoration/RegisterDecoration.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/decoration/CupDecorationScene.h"
#include "scenes/decoration/Decoration.h"
#include "scenes/decoration/DecorationTransform.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "scenes/decoration/KindButton.h"
#include "scenes/decoration/SelectDecorationMenu.h"
#include "scenes/decoration/SlushDecorationScene.h"
#include "scenes/decoration/Stickers.h"
#include "scenes/decoration/Straw.h"

namespace fv {

void RegisterDecoration() {
    // The string is separate from the class name, so renaming a class does not rename its
    // registration; data using the old string would still match.
    RegisterComponent<DecorationTransform>("DecorationTransform");
    RegisterComponent<Decoration>("Decoration");
    RegisterComponent<Stickers>("Stickers");
    RegisterComponent<CupDecorationScene>("CupDecorationScene");
    RegisterComponent<SelectDecorationMenu>("SelectDecorationMenu");
    RegisterComponent<SlushDecorationScene>("SlushDecorationScene");
    RegisterComponent<Straw>("Straw");
    RegisterComponent<KindButton>("KindButton");
    RegisterComponent<DrinkSlushScene>("DrinkSlushScene");
}

}  // namespace fv
