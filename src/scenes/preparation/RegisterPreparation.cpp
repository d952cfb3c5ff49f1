#include "scenes/preparation/RegisterPreparation.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/preparation/AnimationEvents.h"
#include "scenes/preparation/DragItem.h"
#include "scenes/preparation/MakeIceScene.h"

namespace fv {

void RegisterPreparation() {
    RegisterComponent<AnimationEvents>("AnimationEvents");
    RegisterComponent<DragItem>("DragItem");
    RegisterComponent<MakeIceScene>("MakeIceScene");
}

}  // namespace fv
