/*
 * Ties each component class of the slush-making scenes to a string name, in one function that the
 * program can call at startup.
 */
#include "scenes/preparation/RegisterPreparation.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/preparation/AnimationEvents.h"
#include "scenes/preparation/BlenderHandle.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/DishScript.h"
#include "scenes/preparation/DragItem.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/FlavorContainerLook.h"
#include "scenes/preparation/Knife.h"
#include "scenes/preparation/MakeIceScene.h"
#include "scenes/preparation/MixSlushScene.h"
#include "scenes/preparation/SelectFlavorScene.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"

namespace fv {

// A new component for these scenes needs its header above and a line here. The class and the
// string are separate arguments, so the compiler does not notice when they disagree; here each
// string equals its class name.
void RegisterPreparation() {
    RegisterComponent<AnimationEvents>("AnimationEvents");
    RegisterComponent<DragItem>("DragItem");
    RegisterComponent<MakeIceScene>("MakeIceScene");
    RegisterComponent<CutFruitScene>("CutFruitScene");
    RegisterComponent<Knife>("Knife");
    RegisterComponent<MixSlushScene>("MixSlushScene");
    RegisterComponent<DishScript>("DishScript");
    RegisterComponent<BlenderHandle>("BlenderHandle");
    RegisterComponent<SelectFlavorScene>("SelectFlavorScene");
    RegisterComponent<SlushyFlavorsSlider>("SlushyFlavorsSlider");
    RegisterComponent<FillCup>("FillCup");
    RegisterComponent<FlavorContainerLook>("FlavorContainerLook");
}

}  // namespace fv
