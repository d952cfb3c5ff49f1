/*
 * Hands GameData's test reset to the registry as a statics reset.
 */
#include "state/RegisterState.h"

#include "platform/core/TypeInfo.h"
#include "state/GameData.h"

namespace fv {

void RegisterState() {
    Registry::get().addStaticsReset(&GameData::ResetForTesting);
}

}  // namespace fv
