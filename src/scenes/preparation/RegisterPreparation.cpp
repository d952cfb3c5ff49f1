#include "scenes/preparation/RegisterPreparation.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/preparation/AnimationEvents.h"

namespace fv {

void RegisterPreparation() {
    RegisterComponent<AnimationEvents>("AnimationEvents");
}

}  // namespace fv
