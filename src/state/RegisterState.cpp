#include "state/RegisterState.h"

#include "platform/core/TypeInfo.h"
#include "state/GameData.h"

namespace fv {

void RegisterState() {
    Registry::Get().addStaticsReset(&GameData::ResetForTesting);
}

}  // namespace fv
